#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace kv::room {

// The blocks record: identity -> a list of features, or {"features": list, "by": name}.
struct RoomBlocks {
    QHash<QString, QSet<QString>> features;
    QHash<QString, QString> by;

    // Entries of another form are skipped; every feature is taken in text form.
    [[nodiscard]] static RoomBlocks fromJson(const QJsonObject& o);
    // The "blocks" of the room's blocks answer: empty when absent or null; an answer or a
    // "blocks" that is not an object throws JsonDecodeError.
    [[nodiscard]] static QJsonObject ofAnswer(const QJsonValue& answer);
};

}  // namespace kv::room
