#include "profile/ProfileVisitor.h"

namespace kv::profile {

QList<ProfileVisitor> ProfileVisitor::listOf(const QList<QVariantMap>& maps)
{
    QList<ProfileVisitor> out;
    for (const QVariantMap& m : maps) {
        const QString at = m.value(QStringLiteral("visited_at")).typeId() == QMetaType::QString ? m.value(QStringLiteral("visited_at")).toString() : QString();
        out.append({m.value(QStringLiteral("visitor_name")).typeId() == QMetaType::QString ? m.value(QStringLiteral("visitor_name")).toString() : QString(), at.section(QLatin1Char('T'), 0, 0)});
    }
    return out;
}

}  // namespace kv::profile
