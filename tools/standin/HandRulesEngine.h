#pragma once

#include "GameRules.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace kv::standin {

// The stand-in's authority for the hand card game. It deals two packs and four jokers, keeps
// every hand, the stock and the fire pile, and checks every move itself from the card codes the
// client sends (never a figure or a verdict of the client's): whose turn, draw first, the fire
// card taken this turn, melds by the shared meld test, the first meld's threshold by its own
// sum, layoffs, joker swaps, discards, round and match ends, bots and time-outs.
class HandRulesEngine final : public GameRules {
public:
    static constexpr int kHandSize = 14;
    static constexpr int kMeldThreshold = 51;

    // Switches a test sets before the deal it means.
    struct Switches {
        QStringList nextDeck;      // the next deal's cards, top first: 14 per seat in seat order, the fire card, the stock
        int rounds = 5;
        int turnMs = 30000;
        int botDelayMs = 1200;
        int autoStartMs = 10000;
    };

    HandRulesEngine();
    ~HandRulesEngine() override;

    GameOutcome apply(GameMatch& match, const QString& uid, const QJsonObject& intent) override;
    [[nodiscard]] QJsonObject stateFor(const GameMatch& match, const QString& viewer) const override;
    void memberGone(GameMatch& match, const QString& uid) override;
    void attach(GameMatch& match, std::function<void(const QList<QJsonObject>&)> publish) override;
    void pausedChanged(GameMatch& match, bool paused) override;
    [[nodiscard]] QList<QJsonObject> endedByHost(GameMatch& match) override;

    [[nodiscard]] Switches& switches() { return m_switches; }
    // For tests: a seat's hand, the stock and fire piles as they stand.
    [[nodiscard]] QStringList handOf(const QString& uid) const;
    [[nodiscard]] QStringList stock() const { return m_stock; }
    [[nodiscard]] QStringList fire() const { return m_fire; }
    [[nodiscard]] int round() const { return m_round; }

    // A valid meld laid out the way the table keeps it: runs by rank, the joker where it stands.
    [[nodiscard]] static QStringList inMeldOrder(const QStringList& cards);
    // Two packs ("#1" and "#2") and the jokers "JO1" to "JO4", in order.
    [[nodiscard]] static QStringList fullDeck();

private:
    struct Meld {
        QString id;
        QStringList cards;
    };
    struct Seat {
        QString uid;  // empty while free
        QString name;
        bool isBot = false;
        QStringList hand;
        QList<Meld> melds;
        bool hasMelded = false;
        int score = 0;
    };

    GameOutcome lobbyMove(GameMatch& match, const QString& uid, const QString& type, const QJsonObject& intent);
    GameOutcome playMove(GameMatch& match, const QString& uid, const QString& type, const QJsonObject& intent);
    GameOutcome draw(const QJsonObject& intent);
    GameOutcome undoFire();
    GameOutcome meld(const QJsonObject& intent);
    GameOutcome layoff(const QJsonObject& intent);
    GameOutcome swapJoker(const QJsonObject& intent);
    GameOutcome discard(GameMatch& match, const QString& card);

    QList<QJsonObject> startMatch(GameMatch& match);
    void deal();
    // The current seat takes the stock's top; an empty stock cancels the round.
    bool drawFromStock(QList<QJsonObject>& events);
    QList<QJsonObject> endTurn(GameMatch& match);
    QList<QJsonObject> roundEnd(GameMatch& match, int winnerSeat);
    QList<QJsonObject> cancelRound();
    void beginTurn(int seat);
    void armTurn();
    void onTurnTimer();
    void armAutoStart();
    [[nodiscard]] QJsonObject event(const QString& kind, const QJsonObject& data) const;
    [[nodiscard]] Seat& current() { return m_seats[m_turnSeat]; }
    [[nodiscard]] int seatOf(const QString& uid) const;
    [[nodiscard]] Meld* meldById(const QString& id);
    [[nodiscard]] bool takeFromHand(QStringList& hand, const QStringList& cards) const;
    void publish(const QList<QJsonObject>& events);
    void makeBot(int seat);

    Switches m_switches;
    GameMatch* m_match = nullptr;
    std::function<void(const QList<QJsonObject>&)> m_publish;
    int m_seatCount = 4;
    bool m_configured = false;
    QList<Seat> m_seats;
    QStringList m_stock;
    QStringList m_fire;  // the top is the last
    int m_round = 0;
    int m_turnSeat = -1;
    bool m_drew = false;
    std::optional<QString> m_firePending;
    std::optional<QString> m_lastDrawn;
    qint64 m_turnEndsAt = 0;
    qint64 m_pausedRemaining = 0;
    std::optional<qint64> m_autoStartAt;
    int m_nextMeld = 1;
    int m_nextBot = 1;
    QTimer m_turnTimer;
    QTimer m_autoStart;
};

}  // namespace kv::standin
