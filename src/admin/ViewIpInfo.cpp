/*
 * Turns the server's view-IP answer into values for the dialog, or into the reason text of a
 * refusal.
 */
#include "admin/ViewIpInfo.h"

#include "admin/ModerationAnswer.h"

namespace kv::admin {

namespace {

// Text of blanks becomes an empty text, not an absent one: " FR " gives "FR", "  " gives "", and
// 42 gives none. hasIp() therefore tests for both.
std::optional<QString> trimmedText(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString().trimmed();
}

}  // namespace

ViewIpInfo ViewIpInfo::fromJson(const QJsonObject& answer)
{
    ViewIpInfo info;
    info.ip = trimmedText(answer, "ip");
    // Unlike the others the name is not trimmed, and an absent one is simply empty.
    info.name = answer.value(QLatin1String("name")).toString();
    info.country = trimmedText(answer, "country");
    info.flag = trimmedText(answer, "flag");
    return info;
}

std::variant<ViewIpInfo, QString> ViewIpInfo::read(const ModerationAnswer& answer)
{
    if (answer.succeeded())
        return fromJson(answer.body);
    const QJsonValue reason = answer.body.value(QLatin1String("reason"));
    return reason.isString() ? reason.toString() : QString();
}

}  // namespace kv::admin
