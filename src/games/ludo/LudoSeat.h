#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kv::games {

// One seat of the ludo snapshot. Read leniently: a bad field gets its default with one log line.
struct LudoSeat {
    std::optional<QString> uid;  // none for an empty seat
    QString name;
    std::optional<int> colour;  // 0..3; none when the server sent something else
    bool isBot = false;
    bool autoPlay = false;
    QList<int> pieces{-1, -1, -1, -1};  // each held to -1..56
    int home = 0;                       // 0..4
    int rank = 0;                       // 0 = none

    [[nodiscard]] static LudoSeat fromJson(const QJsonValue& value);
};

}  // namespace kv::games
