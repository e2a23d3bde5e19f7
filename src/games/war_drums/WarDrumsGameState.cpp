/*
 * Reads a JSON snapshot into plain values, replacing anything absent or of the wrong type with a
 * default, so a reader never has to look at the JSON again. Teams, cells and the turn are parsed
 * by their own types.
 */
#include "games/war_drums/WarDrumsGameState.h"

#include <QJsonArray>

namespace kv::games {

WarDrumsGameState WarDrumsGameState::fromJson(const QJsonObject& s)
{
    WarDrumsGameState st;
    const QJsonValue status = s.value(QLatin1String("status"));
    if (status.isString() && !status.toString().isEmpty())
        st.status = status.toString().left(32);
    st.red = WarDrumsTeam::fromJson(QStringLiteral("red"), s.value(QLatin1String("red")).toObject());
    st.blue = WarDrumsTeam::fromJson(QStringLiteral("blue"), s.value(QLatin1String("blue")).toObject());
    st.board = WarDrumsCell::readBoard(s.value(QLatin1String("board")).toArray());
    // Anything but an object leaves the turn empty, so "no turn" differs from a turn with blank
    // fields.
    if (s.value(QLatin1String("turn")).isObject())
        st.turn = WarDrumsTurn::fromJson(s.value(QLatin1String("turn")).toObject());
    // Only JSON true counts; 1 or "true" reads as not paused.
    st.paused = s.value(QLatin1String("paused")) == QJsonValue(true);
    const QJsonObject result = s.value(QLatin1String("result")).toObject();
    const QJsonValue winner = result.value(QLatin1String("winner"));
    if (winner == QJsonValue(QStringLiteral("red")) || winner == QJsonValue(QStringLiteral("blue")))
        st.winner = winner.toString();
    if (result.value(QLatin1String("reason")).isString())
        st.reason = result.value(QLatin1String("reason")).toString().left(64);
    return st;
}

const WarDrumsTeam* WarDrumsGameState::teamOf(const QString& key) const
{
    if (key == QLatin1String("red"))
        return &red;
    if (key == QLatin1String("blue"))
        return &blue;
    // The pointers above lead into this object and die with it; null means an unknown key.
    return nullptr;
}

}  // namespace kv::games
