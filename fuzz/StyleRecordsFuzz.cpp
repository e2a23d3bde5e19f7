// Any bytes a server may send as the frames catalogue or as the app settings: the frames body,
// its designs and layers, and the three style members give a value or a clear error, never a
// crash, and what they give keeps its limits.
#include "core/feeds/BubbleStyleConfig.h"
#include "core/feeds/NameStyleConfig.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/feeds/SupportAppearance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

using namespace kv::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    const QJsonValue body = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());

    try {
        const RoyalFrameMap map = RoyalFrameMap::fromList(RoyalFrameMap::framesOfBody(body));
        for (const FrameDesign& d : map.designs()) {
            if (d.slug().isEmpty() || map.find(d.slug()) == nullptr)
                std::abort();
            if (!(d.extent() >= 1) || !(d.sideExtent() >= 1) || d.nameInset() < 6 || d.nameInset() > 15.9 + 1e-9)
                std::abort();
            for (qsizetype i = 1; i < d.layers().size(); ++i) {
                if (d.layers().at(i - 1).z > d.layers().at(i).z)
                    std::abort();
            }
        }
    } catch (const std::exception&) {
        // a clear error: the feed keeps its last catalogue
    }

    const QJsonObject settings = doc.object();
    (void)BubbleStyleConfig::fromJson(settings.value(QLatin1String("messageBubble")));
    (void)NameStyleConfig::fromJson(settings.value(QLatin1String("royalName")));
    try {
        const SupportAppearance a = SupportAppearance::fromJson(settings.value(QLatin1String("supportAppearance")));
        if (a.shimmerMs < SupportAppearance::kMinShimmerMs || a.shimmerMs > SupportAppearance::kMaxShimmerMs)
            std::abort();
        if (a.cardGradient.size() != 3 || (a.nameGradient && a.nameGradient->size() != 2))
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
