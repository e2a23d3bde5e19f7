#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::games {

// The intents a player sends, each one compact JSON object with "type" first and the other
// keys in a fixed order, as the game server reads them.
class GameIntents final {
public:
    [[nodiscard]] static QByteArray leave();
    [[nodiscard]] static QByteArray start();
    [[nodiscard]] static QByteArray startWithSeats(int n);
    [[nodiscard]] static QByteArray configureSeats(int n);
    [[nodiscard]] static QByteArray configure(int n, const QString& policy);
    [[nodiscard]] static QByteArray sit(int index);
    [[nodiscard]] static QByteArray pause();
    [[nodiscard]] static QByteArray resume();
    [[nodiscard]] static QByteArray end();
    [[nodiscard]] static QByteArray kick(const QString& uid);
    [[nodiscard]] static QByteArray ban(const QString& uid);
    [[nodiscard]] static QByteArray watch();
    [[nodiscard]] static QByteArray joinTeam(const QString& team);
    [[nodiscard]] static QByteArray pick(int cell);
    [[nodiscard]] static QByteArray roll();
    [[nodiscard]] static QByteArray move(int piece);
    [[nodiscard]] static QByteArray draw(const QString& from);
    [[nodiscard]] static QByteArray discard(const QString& card);
    [[nodiscard]] static QByteArray meld(const QList<QStringList>& melds);
    // The meld id goes back as the snapshot gave it (text or number).
    [[nodiscard]] static QByteArray layoff(const QJsonValue& meldId, const QStringList& cards);
    [[nodiscard]] static QByteArray swapJoker(const QJsonValue& meldId, const QString& card);
    [[nodiscard]] static QByteArray undoFire();
};

}  // namespace kv::games
