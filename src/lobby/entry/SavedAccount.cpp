/*
 * Converts an account to and from its list form and builds the key that identifies it. Writing
 * leaves the password and the code out while reading accepts them, so an older list that still
 * carries them can be read and loses them once it is written again.
 */
#include "lobby/entry/SavedAccount.h"

#include <cmath>
#include <stdexcept>

namespace kv::lobby {

namespace {
std::optional<QString> optionalText(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw std::invalid_argument(std::string("\"") + key + "\" is not text");
    return v.toString();
}
}  // namespace

QString SavedAccount::key() const { return QString::number(port) + QStringLiteral("::") + name; }

QJsonObject SavedAccount::toJson() const
{
    QJsonObject o{{QStringLiteral("name"), name}, {QStringLiteral("port"), port}};
    if (avatar)
        o.insert(QStringLiteral("avatar"), *avatar);
    return o;
}

SavedAccount SavedAccount::fromJson(const QJsonObject& o)
{
    SavedAccount a;
    const QJsonValue name = o.value(QLatin1String("name"));
    // A name that is missing or not text leaves the name empty instead of throwing.
    if (name.isString())
        a.name = name.toString();
    const QJsonValue port = o.value(QLatin1String("port"));
    if (!port.isUndefined()) {
        // The range is checked before the conversion, because a double outside int's range has no
        // defined int value. 2.9 becomes 2, a missing port stays 0, and an explicit null throws.
        if (!port.isDouble() || !std::isfinite(port.toDouble()) || std::abs(port.toDouble()) > 1e9)
            throw std::invalid_argument("\"port\" is not a number");
        a.port = int(std::trunc(port.toDouble()));
    }
    a.password = optionalText(o, "password");
    a.avatar = optionalText(o, "avatar");
    a.code = optionalText(o, "code");
    return a;
}

}  // namespace kv::lobby
