#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace kv::games {

// One inbound message of the game socket: its "type" ("" when it has none) and the whole object.
struct GameEvent {
    QString type;
    QJsonObject data;
};

}  // namespace kv::games

Q_DECLARE_METATYPE(kv::games::GameEvent)
