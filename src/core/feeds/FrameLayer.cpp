/*
 * Builds one picture layer from a JSON object. Numbers all pass through one helper that throws on
 * a wrong type but repairs a missing or too large value, so the fields end up finite and bounded.
 */
#include "core/feeds/FrameLayer.h"

#include "core/net/JsonDecodeError.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::core {

namespace {
double number(const QJsonObject& o, const char* key, double fallback, double low, double high)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        throw JsonDecodeError(QStringLiteral("frame layer: \"%1\" is not a number").arg(QLatin1String(key)));
    const double d = v.toDouble();
    // Finiteness is tested first because std::clamp would hand a NaN straight back.
    return std::isfinite(d) ? std::clamp(d, low, high) : fallback;
}
}  // namespace

FrameLayer FrameLayer::fromJson(const QJsonObject& o)
{
    FrameLayer l;
    const QJsonValue url = o.value(QStringLiteral("image_url"));
    if (url.isString())
        l.imageUrl = url.toString();
    else if (url.isDouble())
        l.imageUrl = QString::number(url.toDouble());
    else if (url.isBool())
        l.imageUrl = url.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    l.dx = number(o, "dx", 0, -kMaxOffset, kMaxOffset);
    l.dy = number(o, "dy", 0, -kMaxOffset, kMaxOffset);
    l.scale = number(o, "scale", 1, -kMaxScale, kMaxScale);
    l.scaleX = number(o, "scale_x", 1, -kMaxScale, kMaxScale);
    l.scaleY = number(o, "scale_y", 1, -kMaxScale, kMaxScale);
    // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90.
    l.rotation = std::fmod(number(o, "rotation", 0, -1e6, 1e6), 360.0);
    constexpr double kZ = 1e6;
    // The bound of a million keeps the cast inside int. Fractions are cut toward zero: 2.9 gives 2
    // and -2.9 gives -2.
    l.z = static_cast<int>(std::trunc(number(o, "z", 0, -kZ, kZ)));
    return l;
}

// abs makes a turn of -90 count like one of 90.
bool FrameLayer::isRotated() const { return std::fmod(std::abs(rotation), 360.0) > 1.0; }

}  // namespace kv::core
