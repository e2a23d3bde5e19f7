#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kv::games {

// A meld on the table as the server keeps it: its id and its cards in the server's order.
struct HandMeld {
    QString id;
    QStringList cards;

    // Anything but text in "id" or in the card list is dropped.
    [[nodiscard]] static HandMeld fromJson(const QJsonObject& o);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const HandMeld&, const HandMeld&) = default;
};

}  // namespace kv::games
