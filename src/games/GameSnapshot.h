#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::games {

// The last "state" a game server sent and my uid from its "welcome", with the readings every
// game page shares. A missing snapshot reads as if every key were missing. Numbers that are
// not finite or lie beyond the target's range take the default or are clamped before they are
// truncated; lists and texts are held to sizes no table needs.
class GameSnapshot final {
public:
    static constexpr qsizetype kMaxListItems = 1024;
    static constexpr qsizetype kMaxTextChars = 4096;

    GameSnapshot() = default;
    GameSnapshot(std::optional<QJsonObject> snapshot, std::optional<QString> myUid)
        : m_snapshot(std::move(snapshot)), m_myUid(std::move(myUid))
    {
    }

    [[nodiscard]] const std::optional<QJsonObject>& snapshot() const { return m_snapshot; }
    [[nodiscard]] const std::optional<QString>& myUid() const { return m_myUid; }

    [[nodiscard]] QString status() const;
    [[nodiscard]] std::optional<QJsonObject> turn() const;
    [[nodiscard]] QJsonObject team(const QString& key) const;
    [[nodiscard]] bool isMyTurnByUid() const;
    [[nodiscard]] bool isMyTurnByPlayerUid() const;
    [[nodiscard]] bool isPaused() const;
    [[nodiscard]] int pausedRemainingMs() const;
    [[nodiscard]] bool isManager() const;
    [[nodiscard]] QStringList myHand() const;
    [[nodiscard]] QJsonArray seats() const;
    [[nodiscard]] QString nameOf(const QString& uid) const;
    [[nodiscard]] int seatCount() const;
    [[nodiscard]] bool drewThisTurn() const;
    [[nodiscard]] int meldThreshold() const;
    [[nodiscard]] std::optional<QString> fireTop() const;
    [[nodiscard]] std::optional<QString> firePending() const;
    [[nodiscard]] QStringList spectators() const;
    [[nodiscard]] std::optional<qint64> autoStartAt() const;
    [[nodiscard]] bool isConfigured() const;
    [[nodiscard]] int stockCount() const;
    [[nodiscard]] std::optional<QString> myTeam() const;
    [[nodiscard]] QJsonArray board() const;

    // A JSON number truncated toward zero, clamped to int; fallback when it is not a finite number.
    [[nodiscard]] static int truncatedInt(const QJsonValue& v, int fallback);
    // The same for 64-bit epoch milliseconds (held to the range a double counts exactly).
    [[nodiscard]] static std::optional<qint64> truncatedInt64(const QJsonValue& v);
    // An element of a list as text: text as it stands, numbers and bools in JSON form, else "".
    [[nodiscard]] static QString asText(const QJsonValue& v);

private:
    [[nodiscard]] QJsonValue value(QLatin1String key) const;
    [[nodiscard]] QStringList textList(QLatin1String key) const;
    [[nodiscard]] QJsonArray list(QLatin1String key) const;
    [[nodiscard]] std::optional<QString> optionalText(QLatin1String key) const;

    std::optional<QJsonObject> m_snapshot;
    std::optional<QString> m_myUid;
};

}  // namespace kv::games
