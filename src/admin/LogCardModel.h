/*
 * Holds the cards as a flat list that is only ever replaced whole.
 */
#pragma once

#include "admin/LogCard.h"

#include <QAbstractListModel>

namespace kv::admin {

// The cards of a list page, in the server's order.
class LogCardModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // data() answers this role with the row number, not the card; the card itself comes from
    // card().
    enum Role { CardRole = Qt::UserRole + 1 };

    explicit LogCardModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setCards(QList<LogCard> cards);
    [[nodiscard]] const QList<LogCard>& cards() const { return m_cards; }
    // Null for a row out of range, such as the -1 of an invalid index. The pointer is into the
    // list, so don't keep it across setCards().
    [[nodiscard]] const LogCard* card(int row) const
    {
        return row >= 0 && row < m_cards.size() ? &m_cards[row] : nullptr;
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_cards.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<LogCard> m_cards;
};

}  // namespace kv::admin
