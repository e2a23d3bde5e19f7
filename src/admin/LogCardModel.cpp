/*
 * Replaces the whole list at once and answers the view's roles; a row outside the list or another
 * column gets an empty value.
 */
#include "admin/LogCardModel.h"

namespace kv::admin {

void LogCardModel::setCards(QList<LogCard> cards)
{
    // The reset makes views drop their indexes; card pointers taken earlier must not be used after
    // it.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

QVariant LogCardModel::data(const QModelIndex& index, int role) const
{
    const LogCard* c = card(index.row());
    if (!c || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c->text();
    case CardRole:
        return index.row();
    default:
        return {};
    }
}

}  // namespace kv::admin
