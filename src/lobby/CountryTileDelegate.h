#pragma once

#include <QStyledItemDelegate>

namespace kv::lobby {

class CountriesModel;

// Paints CountriesModel rows as country tiles; asks the picture source for flags as they show.
class CountryTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CountryTileDelegate(const CountriesModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CountriesModel& m_model;
};

}  // namespace kv::lobby
