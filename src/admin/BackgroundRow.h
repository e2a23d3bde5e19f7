#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace kv::admin {

// One picture of a room's background catalogue: its URL (also the value the room saves) and
// its caption, empty when the row has none.
struct BackgroundRow {
    QString url;
    QString name;

    // The rows of a catalogue answer {"backgrounds": [...]}, in the server's order; none when
    // the answer holds no such list. A row that is not an object with a non-empty "url" text
    // is dropped, with one log line for the answer.
    [[nodiscard]] static std::optional<QList<BackgroundRow>> listFrom(const QJsonValue& answer);

    friend bool operator==(const BackgroundRow&, const BackgroundRow&) = default;
};

}  // namespace kv::admin
