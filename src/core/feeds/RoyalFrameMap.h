#pragma once

#include "core/feeds/FrameDesign.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {

class ApiClient;

// The frames catalogue: designs by slug, in server order.
class RoyalFrameMap final {
public:
    RoyalFrameMap() = default;

    // Each element in order; an empty slug is left out, a later one of the same slug replaces
    // the design in the first one's place, and an unreadable element is skipped with one log
    // line, so one bad row never costs the whole catalogue.
    [[nodiscard]] static RoyalFrameMap fromList(const QList<QJsonObject>& elements);
    // The elements of a "/royal-frames" body: its "frames" list (none when absent or null).
    // Throws JsonDecodeError for a body that is not an object or "frames" that is not a list;
    // an element that is not an object is skipped with one log line.
    [[nodiscard]] static QList<QJsonObject> framesOfBody(const QJsonValue& body);

    // The design of a slug, or nullptr (the plain picture).
    [[nodiscard]] const FrameDesign* find(const QString& slug) const;
    [[nodiscard]] const QList<FrameDesign>& designs() const { return m_designs; }
    [[nodiscard]] qsizetype size() const { return m_designs.size(); }
    [[nodiscard]] bool isEmpty() const { return m_designs.isEmpty(); }

    friend bool operator==(const RoyalFrameMap& a, const RoyalFrameMap& b) { return a.m_designs == b.m_designs; }

private:
    QList<FrameDesign> m_designs;
    QHash<QString, qsizetype> m_index;
};

// Fetches the catalogue (GET "/royal-frames").
[[nodiscard]] QCoro::Task<RoyalFrameMap> buildRoyalFrameMap(ApiClient& api);

}  // namespace kv::core
