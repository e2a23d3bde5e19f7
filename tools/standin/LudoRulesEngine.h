#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::standin {

// The authority of a ludo match on the stand-in: lobby, seats, dice, turns, captures, bots,
// time-outs and results. It checks every intent against the state and the sender's rights and
// never trusts the client; the client has no rules of its own. Time comes in as epoch ms so a
// test drives it; the server calls wake() at nextWakeAt().
class LudoRulesEngine final {
public:
    struct Switches {
        QList<int> diceSequence;                 // used in order, then random
        QList<QList<int>> startPieces;           // per seat at start, else all in the yard
        qint64 turnMs = 15000;
        qint64 botDelayMs = 700;
        qint64 autoStartMs = 5000;
    };

    // What an intent or a wake did: a refusal for the sender, or events for everyone, and
    // messages for single members who are removed with them.
    struct Outcome {
        QString rejected;
        QList<QJsonObject> events;
        QList<QPair<QString, QJsonObject>> farewells;
        [[nodiscard]] static Outcome refuse(const QString& reason);
    };

    explicit LudoRulesEngine(QString hostUid);

    [[nodiscard]] Switches& switches() { return m_switches; }

    // A member arrived (or came back); a barred one is refused.
    [[nodiscard]] bool join(const QString& uid, const QString& name);
    // A member left: a seat in the lobby is freed, a seat in play goes to the server's hand.
    Outcome leave(const QString& uid, qint64 nowMs);

    Outcome handle(const QString& uid, const QJsonObject& intent, qint64 nowMs);
    Outcome wake(qint64 nowMs);
    [[nodiscard]] std::optional<qint64> nextWakeAt() const;
    [[nodiscard]] QJsonObject snapshot(const QString& viewer, qint64 nowMs) const;

    [[nodiscard]] QString hostUid() const { return m_host; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool isBarred(const QString& uid) const { return m_barred.contains(uid); }
    [[nodiscard]] bool isClosed() const { return m_closed; }

private:
    struct Seat {
        QString uid;
        QString name;
        int colour = 0;
        bool bot = false;
        bool autoPlay = false;
        QList<int> pieces{-1, -1, -1, -1};
        int rank = 0;
        [[nodiscard]] int home() const;
    };

    Outcome configure(const QString& uid, const QJsonObject& intent);
    Outcome sit(const QString& uid, const QJsonObject& intent, qint64 nowMs);
    Outcome start(const QString& uid, qint64 nowMs);
    Outcome roll(const QString& uid, qint64 nowMs);
    Outcome move(const QString& uid, const QJsonObject& intent, qint64 nowMs);
    Outcome pauseOrResume(const QString& uid, bool pause, qint64 nowMs);
    Outcome end(const QString& uid);
    Outcome kick(const QString& uid, const QJsonObject& intent, bool ban, qint64 nowMs);

    void doStart(qint64 nowMs, Outcome& out);
    void doRoll(qint64 nowMs, Outcome& out);
    void doMove(int piece, qint64 nowMs, Outcome& out);
    void beginTurn(int seat, qint64 nowMs);
    void nextTurn(qint64 nowMs);
    void finishIfDone(Outcome& out);
    void updateAutoStart(qint64 nowMs);
    void handHostOn(const QString& gone, Outcome& out);
    [[nodiscard]] QList<int> legalFor(const Seat& seat, int dice) const;
    [[nodiscard]] int nextDice();
    [[nodiscard]] int seatOf(const QString& uid) const;
    [[nodiscard]] bool playedByServer(const Seat& seat) const;
    [[nodiscard]] QJsonObject event(const QString& kind, const QString& uid, const QJsonObject& data = {}) const;

    Switches m_switches;
    QString m_host;
    QStringList m_members;  // in arrival order
    QHash<QString, QString> m_names;
    QSet<QString> m_barred;
    QString m_status = QStringLiteral("lobby");
    bool m_configured = false;
    int m_seatCount = 4;
    QString m_policy = QStringLiteral("first");
    QList<Seat> m_seats;
    std::optional<qint64> m_autoStartAt;
    bool m_paused = false;
    qint64 m_pausedRemaining = 0;
    // The turn.
    int m_turnSeat = -1;
    QString m_phase;
    int m_dice = 0;
    int m_sixes = 0;
    QList<int> m_legal;
    qint64 m_endsAt = 0;
    std::optional<qint64> m_serverPlaysAt;  // a bot's or an absent player's next step
    QStringList m_ranking;
    int m_nextRank = 1;
    int m_diceUsed = 0;
    bool m_closed = false;
};

}  // namespace kv::standin
