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
};

}  // namespace kv::room
