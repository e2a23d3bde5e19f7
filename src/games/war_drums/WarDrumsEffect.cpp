/*
 * Reads an effect from JSON field by field. A field of the wrong type or out of bounds is treated
 * as absent and does not reject the rest, so the caller receives an effect for any object.
 */
#include "games/war_drums/WarDrumsEffect.h"

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
std::optional<QString> shortText(const QJsonValue& v)
{
    // Over-long text is refused whole, not cut.
    if (!v.isString() || v.toString().isEmpty() || v.toString().size() > 64)
        return std::nullopt;
    return v.toString();
}
}  // namespace

WarDrumsEffect WarDrumsEffect::fromJson(const QJsonObject& o, const QJsonValue& messageWeapon)
{
    WarDrumsEffect e;
    e.byUid = shortText(o.value(QLatin1String("byUid"))).value_or(QString());
    e.byTeam = shortText(o.value(QLatin1String("byTeam"))).value_or(QString());
    e.weaponId = shortText(o.value(QLatin1String("weaponId")));
    // The effect's own weapon id wins; the message's is used only when that one is missing or
    // refused.
    if (!e.weaponId)
        e.weaponId = shortText(messageWeapon);
    const QJsonValue damage = o.value(QLatin1String("damage"));
    if (damage.isDouble()) {
        // The fraction is dropped and negatives become 0: 7.9 reads as 7, -5 as 0. Clamping comes
        // before the cast because converting an out-of-range double to int is undefined.
        const double d = damage.toDouble();
        // Not a number reads as none; infinities and huge values are held to the range.
        if (!std::isnan(d))
            e.damage = int(std::clamp(std::trunc(d), 0.0, double(kMaxDamage)));
    }
    const auto target = shortText(o.value(QLatin1String("target")));
    // Any other team name leaves the target as it was.
    if (target == QLatin1String("red") || target == QLatin1String("blue"))
        e.target = target;
    e.mask = o.value(QLatin1String("mask")) == QJsonValue(true);
    e.skipTurn = o.value(QLatin1String("skipTurn")) == QJsonValue(true);
    return e;
}

}  // namespace kv::games
