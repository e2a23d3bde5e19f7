/*
 * Holds a frame's layers in drawing order and measures how far they reach, which nameInset() turns
 * into a spacing for the name.
 */
#include "core/feeds/FrameDesign.h"

#include "core/net/JsonDecodeError.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace kv::core {

namespace {
QString textOf(const QJsonValue& v) { return v.isString() ? v.toString() : QString(); }
}  // namespace

FrameDesign::FrameDesign(QString slug, QString name, QList<FrameLayer> layers)
    : m_slug(std::move(slug)), m_name(std::move(name)), m_layers(std::move(layers))
{
    // Stable, so layers with equal z keep the order of the list.
    std::stable_sort(m_layers.begin(), m_layers.end(), [](const FrameLayer& a, const FrameLayer& b) { return a.z < b.z; });
    for (const FrameLayer& l : m_layers) {
        // A negative scale mirrors a layer but must not shrink its reach.
        double w = std::abs(l.scale * l.scaleX);
        double h = std::abs(l.scale * l.scaleY);
        // A rotated layer counts with its diagonal, which covers every angle: 1.2 by 0.5 gives
        // 1.3.
        const double side = l.isRotated() ? std::sqrt(w * w + h * h) : w;
        if (l.isRotated())
            w = h = std::sqrt(w * w + h * h);
        m_extent = std::max({m_extent, std::abs(l.dx) + w, std::abs(l.dy) + h});
        // dx keeps its sign here, so this measures the right side only, unlike the extent above.
        m_sideExtent = std::max(m_sideExtent, l.dx + side);
    }
}

FrameDesign FrameDesign::fromJson(const QJsonObject& o)
{
    QList<FrameLayer> layers;
    const QJsonValue v = o.value(QStringLiteral("layers"));
    if (!v.isUndefined() && !v.isNull()) {
        if (!v.isArray())
            throw JsonDecodeError(QStringLiteral("frame design: \"layers\" is not a list"));
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isObject())
                throw JsonDecodeError(QStringLiteral("frame design: a layer is not an object"));
            layers.append(FrameLayer::fromJson(e.toObject()));
        }
    }
    return FrameDesign(textOf(o.value(QStringLiteral("slug"))), textOf(o.value(QStringLiteral("name"))),
                       std::move(layers));
}

double FrameDesign::nameInset() const
{
    // Runs from 6 at a side extent of 1 or less to 15.9 at 2.5 or more; 1.75 gives 10.95.
    return 6 + 9.9 * std::clamp(m_sideExtent - 1, 0.0, 1.5) / 1.5;
}

}  // namespace kv::core
