/*
 * Turns the loosely typed extra of a navigation into typed arguments; a shape it does not know
 * counts as an empty map, so the fields keep their defaults.
 */
#include "app/RouteExtras.h"

#include <QJsonObject>

#include <cmath>

namespace kv::app {

namespace {
QVariantMap asMap(const QVariant& v)
{
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    if (v.typeId() == QMetaType::QJsonObject)
        return v.toJsonObject().toVariantMap();
    // A hash has no direct path here, so its entries are copied one by one.
    if (v.typeId() == QMetaType::QVariantHash) {
        QVariantMap m;
        const QVariantHash h = v.toHash();
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    }
    return {};
}
}  // namespace

CountryRouteArgs countryRouteArgs(const QString& countryId, const QVariant& extra)
{
    CountryRouteArgs a;
    a.countryId = countryId;
    if (extra.typeId() == QMetaType::QString) {
        a.name = extra.toString();
        return a;
    }
    const QVariantMap m = asMap(extra);
    if (auto it = m.find(QStringLiteral("name")); it != m.end() && !it->isNull())
        a.name = it->toString();
    if (auto it = m.find(QStringLiteral("accent")); it != m.end()) {
        bool ok = false;
        const double d = it->toDouble(&ok);
        // The fraction is cut toward zero: 12.9 gives 12 and -12.9 gives -12. Text that is no
        // number, infinity and NaN leave the accent unset.
        if (ok && std::isfinite(d))
            a.accent = int(std::trunc(d));
    }
    return a;
}

QVariantMap roomRouteExtra(const QVariant& extra) { return asMap(extra); }

}  // namespace kv::app
