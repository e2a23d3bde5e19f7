#pragma once

#include <QStyledItemDelegate>

namespace kv::admin {

class LogCardModel;
struct LogCard;

// Paints a card: a rounded box, the leading icon, its lines (each a text layout with the spans'
// formats) and at the end its mark or its text button. Mirrors for right to left.
class LogCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPad = 12;
    static constexpr int kLeading = 24;
    static constexpr int kGap = 12;

    LogCardDelegate(const LogCardModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a card's text button sits inside its row; empty without one.
    [[nodiscard]] static QRect buttonRect(const LogCard& card, const QRect& row, Qt::LayoutDirection direction,
                                          const QFont& font);

private:
    const LogCardModel& m_model;
};

}  // namespace kv::admin
