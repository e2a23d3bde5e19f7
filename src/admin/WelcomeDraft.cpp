/*
 * Converts the welcome message between the room's record, its JSON form and the editor's draft;
 * trimming happens on the way out, not on the way in.
 */
#include "admin/WelcomeDraft.h"

namespace kv::admin {

WelcomeDraft WelcomeDraft::fromWelcome(const core::WelcomeMessage& welcome)
{
    return WelcomeDraft{welcome.text, welcome.bg, welcome.fg};
}

WelcomeDraft WelcomeDraft::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    const QJsonObject o = value.toObject();
    // With {"text": " Hi ", "bg": 5} the draft holds " Hi " and no card colour; toJson() then
    // writes "Hi" and null for "bg".
    auto colour = [&o](const char* key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            return std::nullopt;
        return v.toString();
    };
    return WelcomeDraft{o.value(QLatin1String("text")).toString(), colour("bg"), colour("fg")};
}

QJsonObject WelcomeDraft::toJson() const
{
    auto colour = [](const std::optional<QString>& c) { return c ? QJsonValue(*c) : QJsonValue(QJsonValue::Null); };
    return QJsonObject{{QStringLiteral("text"), text.trimmed()},
                       {QStringLiteral("bg"), colour(bg)},
                       {QStringLiteral("fg"), colour(fg)}};
}

core::WelcomeMessage WelcomeDraft::toWelcome() const { return core::WelcomeMessage{text.trimmed(), bg, fg}; }

}  // namespace kv::admin
