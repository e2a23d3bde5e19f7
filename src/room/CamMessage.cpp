/*
 * Translates "cam" room messages in both directions through one table: read() finds the sub-type
 * for a text, and subText() finds the text that make() writes. started() and viewers() add their
 * own fields to the map from make(). The sender is required when reading but is not written here.
 */
#include "room/CamMessage.h"

#include <QJsonArray>

#include <array>
#include <utility>

namespace kv::room {

namespace {
using Sub = CamMessage::Sub;

// A new sub-type needs a row here and a larger array size; without its row read() rejects the
// message and subText() returns an empty string.
constexpr std::array<std::pair<Sub, const char*>, 9> kSubs{{
    {Sub::started, "started"},
    {Sub::stopped, "stopped"},
    {Sub::viewers, "viewers"},
    {Sub::watchReq, "watch_req"},
    {Sub::watchApprove, "watch_approve"},
    {Sub::watchDeny, "watch_deny"},
    {Sub::viewJoin, "view_join"},
    {Sub::viewLeave, "view_leave"},
    {Sub::kick, "kick"},
}};
}  // namespace

std::optional<CamMessage> CamMessage::read(const QJsonObject& map)
{
    const QJsonValue sender = map.value(QLatin1String("senderId"));
    if (!sender.isString() || sender.toString().isEmpty())
        return std::nullopt;
    const QJsonValue subValue = map.value(QLatin1String("sub"));
    if (!subValue.isString())
        return std::nullopt;
    const QString sub = subValue.toString();
    for (const auto& [member, text] : kSubs) {
        if (sub != QLatin1String(text))
            continue;
        // Built only once the sub-type is known, so a rejected map never yields a half-filled
        // message.
        CamMessage m;
        m.sender = sender.toString();
        m.sub = member;
        if (member == Sub::started && map.value(QLatin1String("mode")) == QJsonValue(QStringLiteral("request")))
            m.mode = CamAccessMode::request;
        return m;
    }
    return std::nullopt;
}

QString CamMessage::subText(Sub sub)
{
    for (const auto& [member, text] : kSubs)
        if (member == sub)
            return QString::fromLatin1(text);
    return {};
}

QJsonObject CamMessage::make(Sub sub)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("cam")}, {QStringLiteral("sub"), subText(sub)}};
}

QJsonObject CamMessage::started(CamAccessMode mode)
{
    QJsonObject o = make(Sub::started);
    o.insert(QStringLiteral("mode"),
             mode == CamAccessMode::request ? QStringLiteral("request") : QStringLiteral("open"));
    return o;
}

QJsonObject CamMessage::viewers(const QStringList& names)
{
    QJsonObject o = make(Sub::viewers);
    // The count is taken from the list, so the two fields agree: two names give "count": 2. read()
    // keeps neither field.
    o.insert(QStringLiteral("count"), int(names.size()));
    o.insert(QStringLiteral("names"), QJsonArray::fromStringList(names));
    return o;
}

}  // namespace kv::room
