#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::games {

// One inbound message of the game socket, read from its text. Qt Core only, so the reading is
// fuzzed and tested without a socket.
struct GameFrame {
    // Larger messages are refused by the socket itself; the reader holds the same limit.
    static constexpr qsizetype kMaxBytes = 256 * 1024;

    QString type;                      // "" when the message has none
    QJsonObject message;               // the whole decoded object
    std::optional<QJsonObject> state;  // its "state" when that is an object
    bool welcome = false;              // type "welcome"
    std::optional<QString> uid;        // the "uid" of a welcome

    // The frame, or none with the reason: too large, not JSON, not an object, or a "type",
    // welcome "uid" or rejected "reason" that is present but not text.
    [[nodiscard]] static std::optional<GameFrame> read(const QByteArray& utf8, QString* why = nullptr);
};

}  // namespace kv::games
