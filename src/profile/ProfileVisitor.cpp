#include "profile/ProfileVisitor.h"

namespace kv::profile {

QList<ProfileVisitor> ProfileVisitor::listOf(const QList<QVariantMap>& maps)
{
    QList<ProfileVisitor> out;
    auto text = [](const QVariantMap& m, const char* key) {
        const QVariant v = m.value(QLatin1String(key));
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    for (const QVariantMap& m : maps)
        out.append({text(m, "visitor_name"), text(m, "visited_at").section(QLatin1Char('T'), 0, 0)});
    return out;
}

}  // namespace kv::profile
