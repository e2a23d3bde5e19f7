#pragma once

#include "GameRules.h"
#include "LudoRulesEngine.h"

#include <memory>

namespace kv::standin {

// Plugs the ludo engine into the game server: it answers pause, resume, end and kick itself
// (their events and bars are ludo's own), plays bots and time-outs on the server's wake-ups,
// and keeps the match's host, bars and status in step with the engine.
class LudoRules final : public GameRules {
public:
    GameOutcome apply(GameMatch& match, const QString& uid, const QJsonObject& intent) override;
    [[nodiscard]] QJsonObject stateFor(const GameMatch& match, const QString& viewer) const override;
    void memberGone(GameMatch& match, const QString& uid) override;
    void memberJoined(GameMatch& match, const QString& uid) override;
    [[nodiscard]] bool ownsIntent(const QString& type) const override;
    [[nodiscard]] std::optional<qint64> nextWakeAt(const GameMatch& match) const override;
    GameOutcome wake(GameMatch& match, qint64 nowMs) override;

    // The engine of the match (created with the first member); tests rig its switches.
    [[nodiscard]] LudoRulesEngine& engine(const GameMatch& match);

private:
    GameOutcome sync(GameMatch& match, LudoRulesEngine::Outcome out);

    std::unique_ptr<LudoRulesEngine> m_engine;
};

}  // namespace kv::standin
