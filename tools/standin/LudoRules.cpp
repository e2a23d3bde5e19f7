#include "LudoRules.h"

#include "GameMatch.h"

#include <QDateTime>

namespace kv::standin {

namespace {
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}
}  // namespace

LudoRulesEngine& LudoRules::engine(const GameMatch& match)
{
    if (!m_engine)
        m_engine = std::make_unique<LudoRulesEngine>(match.hostUid);
    return *m_engine;
}

bool LudoRules::ownsIntent(const QString& type) const
{
    return type == QLatin1String("pause") || type == QLatin1String("resume") || type == QLatin1String("end") ||
           type == QLatin1String("kick") || type == QLatin1String("ban");
}

void LudoRules::memberJoined(GameMatch& match, const QString& uid)
{
    // A barred member never gets here: the server refuses the banned set, which holds ours.
    static_cast<void>(engine(match).join(uid, match.names.value(uid)));
}

void LudoRules::memberGone(GameMatch& match, const QString& uid)
{
    // Events of a leave (a new host) go out with the next state; the server sends "left".
    sync(match, engine(match).leave(uid, nowMs()));
}

GameOutcome LudoRules::apply(GameMatch& match, const QString& uid, const QJsonObject& intent)
{
    return sync(match, engine(match).handle(uid, intent, nowMs()));
}

QJsonObject LudoRules::stateFor(const GameMatch& match, const QString& viewer) const
{
    if (!m_engine)
        return LudoRulesEngine(match.hostUid).snapshot(viewer, nowMs());
    return m_engine->snapshot(viewer, nowMs());
}

std::optional<qint64> LudoRules::nextWakeAt(const GameMatch&) const
{
    return m_engine ? m_engine->nextWakeAt() : std::nullopt;
}

GameOutcome LudoRules::wake(GameMatch& match, qint64 now)
{
    return sync(match, engine(match).wake(now));
}

GameOutcome LudoRules::sync(GameMatch& match, LudoRulesEngine::Outcome out)
{
    LudoRulesEngine& e = engine(match);
    match.hostUid = e.hostUid();
    // A finished game may be configured again, so only a closed match reads as ended here.
    match.status = e.isClosed() ? QStringLiteral("ended")
                   : e.status() == QLatin1String("lobby") ? QStringLiteral("lobby")
                                                          : QStringLiteral("playing");
    for (const auto& farewell : std::as_const(out.farewells))
        if (e.isBarred(farewell.first))
            match.banned.insert(farewell.first);
    return GameOutcome{out.rejected, out.events, out.farewells};
}

}  // namespace kv::standin
