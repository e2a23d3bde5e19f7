#pragma once

#include "GameRules.h"

#include <QHash>
#include <QStringList>

namespace kv::standin {

// The common lobby every kind starts from: seats to sit on, a start by the host, then turns
// in seat order where each move the kind knows passes the turn on. Moves come only from the
// turn's holder, only while playing and not paused; anything the kind does not know is
// "not_allowed".
class LobbyRules : public GameRules {
public:
    LobbyRules(QStringList moves, int seatCount);

    GameOutcome apply(GameMatch& match, const QString& uid, const QJsonObject& intent) override;
    [[nodiscard]] QJsonObject stateFor(const GameMatch& match, const QString& viewer) const override;
    void memberGone(GameMatch& match, const QString& uid) override;

protected:
    [[nodiscard]] QString turnUid() const;
    [[nodiscard]] QStringList seated() const;
    void passTurn();

private:
    QStringList m_moves;
    int m_seatCount;
    QList<QString> m_seats;  // uid per seat, "" when free
    int m_turn = -1;         // a seat index
    int m_moveCount = 0;
};

}  // namespace kv::standin
