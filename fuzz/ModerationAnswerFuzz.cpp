// Any bytes with any status as the answer of a moderation call, a microphone call, the view-IP
// call and the blocks call, through their readers: a value or a clear error, never a crash.
#include "admin/ModerationAnswer.h"
#include "admin/ViewIpInfo.h"
#include "core/api/ApiError.h"
#include "core/net/HttpResponse.h"
#include "core/net/JsonDecodeError.h"
#include "room/RoomBlocks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the status.
    const int status = (int(data[0]) << 8 | int(data[1])) % 600;
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const kv::core::HttpResponse answer{status, body, "application/json"};
    try {
        const kv::admin::ModerationAnswer a = kv::admin::ModerationAnswer::fromResponse(answer);
        const auto reason = a.refusal();
        // Success only with a 2xx status and "ok" exactly true.
        if (!reason && (status < 200 || status > 299 || a.body.value(QLatin1String("ok")) != QJsonValue(true)))
            std::abort();
        const auto ip = kv::admin::ViewIpInfo::read(a);
        if (const auto* info = std::get_if<kv::admin::ViewIpInfo>(&ip)) {
            if (info->hasIp() && info->ip->trimmed() != *info->ip)
                std::abort();
        }
    } catch (const kv::core::JsonDecodeError&) {
    }
    try {
        const kv::admin::ModerationAnswer a = kv::admin::ModerationAnswer::fromMicResponse(answer, QStringLiteral("give"));
        if (status != 200 || !a.succeeded())
            std::abort();
    } catch (const kv::core::ApiError& e) {
        if (status == 200 || !e.message().startsWith(QLatin1String("mic/give: ")))
            std::abort();
    } catch (const kv::core::JsonDecodeError&) {
    }
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    try {
        const QJsonObject blocks =
            kv::room::RoomBlocks::ofAnswer(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
        (void)kv::room::RoomBlocks::fromJson(blocks);
    } catch (const kv::core::JsonDecodeError&) {
    }
    return 0;
}
