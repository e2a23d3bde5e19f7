/*
 * Turns the catalogue's JSON into designs that can be looked up by slug. framesOfBody() picks the
 * objects out of a response body, and fromList() decodes them into a list plus a hash from slug to
 * list position. A body of the wrong shape throws, while a single bad element is logged and passed
 * over.
 */
#include "core/feeds/RoyalFrameMap.h"

#include "core/net/JsonDecodeError.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFrames, "kv.feeds")

namespace kv::core {

RoyalFrameMap RoyalFrameMap::fromList(const QList<QJsonObject>& elements)
{
    RoyalFrameMap map;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        FrameDesign design;
        try {
            design = FrameDesign::fromJson(elements.at(i));
        } catch (const std::exception& e) {
            qCWarning(lcFrames).noquote() << "[royal] skipped frame" << i << "-" << e.what();
            continue;
        }
        if (design.slug().isEmpty())
            continue;
        // Slugs a, b, a give two designs, the second a at position 0 and b at 1. Replacing in
        // place keeps the positions in m_index valid.
        if (auto it = map.m_index.constFind(design.slug()); it != map.m_index.constEnd()) {
            map.m_designs[*it] = std::move(design);
        } else {
            // The index goes first: size() is still the position the append will fill, and the
            // slug must be read before the design is moved from.
            map.m_index.insert(design.slug(), map.m_designs.size());
            map.m_designs.append(std::move(design));
        }
    }
    return map;
}

// The pointer leads into this map's own list, so it must not outlive the map or a new value
// assigned to it.
const FrameDesign* RoyalFrameMap::find(const QString& slug) const
{
    const auto it = m_index.constFind(slug);
    return it == m_index.constEnd() ? nullptr : &m_designs.at(*it);
}

QList<QJsonObject> RoyalFrameMap::framesOfBody(const QJsonValue& body)
{
    QList<QJsonObject> out;
    if (!body.isObject())
        throw JsonDecodeError(QStringLiteral("royalFrames: expected a JSON object"));
    const QJsonValue frames = body.toObject().value(QStringLiteral("frames"));
    if (frames.isUndefined() || frames.isNull())
        return out;
    if (!frames.isArray())
        throw JsonDecodeError(QStringLiteral("royalFrames: \"frames\" is not a list"));
    const QJsonArray list = frames.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).isObject())
            out.append(list.at(i).toObject());
        else
            qCWarning(lcFrames) << "[royal] skipped frame" << i << "- not an object";
    }
    return out;
}

}  // namespace kv::core
