#include "core/feeds/RoyalFrameMap.h"

#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/feeds/FeedApi.h"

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
        if (auto it = map.m_index.constFind(design.slug()); it != map.m_index.constEnd()) {
            map.m_designs[*it] = std::move(design);
        } else {
            map.m_index.insert(design.slug(), map.m_designs.size());
            map.m_designs.append(std::move(design));
        }
    }
    return map;
}

const FrameDesign* RoyalFrameMap::find(const QString& slug) const
{
    const auto it = m_index.constFind(slug);
    return it == m_index.constEnd() ? nullptr : &m_designs.at(*it);
}

QCoro::Task<RoyalFrameMap> buildRoyalFrameMap(ApiClient& api)
{
    const QList<QJsonObject> elements = co_await FeedApi(api).getRoyalFrames();
    co_return RoyalFrameMap::fromList(elements);
}

}  // namespace kv::core
