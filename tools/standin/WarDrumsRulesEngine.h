#pragma once

#include "GameRules.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace kv::standin {

// The stand-in's authority for war drums: two teams, red and blue, take turns to open one of
// 42 cells; the weapon under it does what the stand-in's own effect table says (damage to the
// other team, a mask for the picker's team, or a skipped turn for the other team). It checks
// every intent itself: who is a manager, whose turn it is, which cells are still hidden.
class WarDrumsRulesEngine final : public GameRules {
public:
    static constexpr int kCells = 42;

    struct Effect {
        int damage = 0;
        bool mask = false;
        bool skipTurn = false;
    };
    // Switches a test (or scripts/run) sets before the start it means.
    struct Switches {
        QStringList layout;  // 42 weapon ids over cells 1..42; empty: a fresh shuffle each match
        QHash<QString, Effect> effects;  // by weapon id; empty: the built-in table
        int startScore = 100;
        int turnMs = 20000;
        bool botInEmptyTeam = false;
        int botDelayMs = 1500;
    };

    WarDrumsRulesEngine();
    ~WarDrumsRulesEngine() override;

    GameOutcome apply(GameMatch& match, const QString& uid, const QJsonObject& intent) override;
    [[nodiscard]] QJsonObject stateFor(const GameMatch& match, const QString& viewer) const override;
    void memberGone(GameMatch& match, const QString& uid) override;
    void attach(GameMatch& match, std::function<void(const QList<QJsonObject>&)> publish) override;
    void pausedChanged(GameMatch& match, bool paused) override;
    [[nodiscard]] bool ownsIntent(const QString& type) const override;
    [[nodiscard]] QList<QJsonObject> memberArrived(GameMatch& match, const QString& uid) override;

    [[nodiscard]] Switches& switches() { return m_switches; }
    // What a new engine starts with; scripts/run turns the bot on here.
    [[nodiscard]] static Switches& defaults();
    [[nodiscard]] static Effect builtInEffect(const QString& weaponId);
    [[nodiscard]] QString weaponAt(int cell) const { return m_layout.value(cell - 1); }
    [[nodiscard]] QString turnUid() const { return m_turnUid; }
    [[nodiscard]] int score(const QString& team) const { return m_teams.value(team).score; }
    // For tests: the turn's clock runs out now.
    void expireTurn();

private:
    struct Team {
        QStringList players;
        int score = 100;
        bool hasMask = false;
        bool skipNextTurn = false;
        int next = 0;  // the next player's index in the rotation
    };

    GameOutcome join(GameMatch& match, const QString& uid, const QJsonObject& intent);
    GameOutcome watch(GameMatch& match, const QString& uid);
    GameOutcome start(GameMatch& match, const QString& uid);
    GameOutcome pick(GameMatch& match, const QString& uid, const QJsonObject& intent);
    GameOutcome end(GameMatch& match, const QString& uid);
    GameOutcome removal(GameMatch& match, const QString& uid, const QJsonObject& intent, bool ban);
    [[nodiscard]] QList<QJsonObject> reveal(GameMatch& match, const QString& uid, int cell);
    void finish(GameMatch& match, std::optional<QString> winner, std::optional<QString> reason);
    // The next turn after the given team played (or none played yet).
    void advanceTurn(const QString& playedTeam);
    void beginTurn(const QString& team, qint64 durationMs);
    void clearTurn();
    void onTurnTimer();
    void onBotTimer();
    [[nodiscard]] bool isManager(const GameMatch& match, const QString& uid) const;
    [[nodiscard]] QString teamOf(const QString& uid) const;
    [[nodiscard]] Effect effectOf(const QString& weaponId) const;
    void publish(const QList<QJsonObject>& events);
    [[nodiscard]] static QString other(const QString& team);

    Switches m_switches;
    GameMatch* m_match = nullptr;
    std::function<void(const QList<QJsonObject>&)> m_publish;
    QHash<QString, Team> m_teams;
    QStringList m_layout;
    QList<bool> m_revealed;
    QSet<QString> m_arrived;
    QSet<QString> m_bots;
    QString m_turnUid;
    QString m_turnTeam;
    qint64 m_turnEndsAt = 0;
    qint64 m_turnDurationMs = 0;
    qint64 m_pausedRemaining = 0;
    std::optional<QString> m_winner;
    std::optional<QString> m_reason;
    QTimer m_turnTimer;
    QTimer m_botTimer;
};

}  // namespace kv::standin
