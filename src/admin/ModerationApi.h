#pragma once

#include "admin/ModerationAnswer.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The room's moderation and microphone calls, all with the bearer token; bodies keep the key
// order written here. Its coroutines hold the client, not this object, so a temporary will do:
// ModerationApi(api).kick(roomId, uid).
class ModerationApi final {
public:
    explicit ModerationApi(core::ApiClient& api) : m_api(api) {}

    // POST "/rooms/<id>/mod/<action>" with the body (an empty object when null): the answer
    // whatever the status; a body that is not a JSON object throws.
    QCoro::Task<ModerationAnswer> modAction(QString roomId, QString action, nlohmann::ordered_json body);
    // POST "/rooms/<id>/mic/<action>" ("co/add" is two segments) with the body, or none at all:
    // a 200 answer; any other status ApiError "mic/<action>: <status>".
    QCoro::Task<ModerationAnswer> micAction(QString roomId, QString action,
                                            std::optional<nlohmann::ordered_json> body);

    QCoro::Task<ModerationAnswer> kick(QString roomId, QString targetUid);
    QCoro::Task<ModerationAnswer> banRoom(QString roomId, QString targetUid, bool banIp);
    QCoro::Task<ModerationAnswer> banGlobal(QString roomId, QString targetUid, bool banIp);
    QCoro::Task<ModerationAnswer> unban(QString roomId, QString targetUid);
    QCoro::Task<ModerationAnswer> warn(QString roomId, QString targetUid, QString text);
    QCoro::Task<ModerationAnswer> viewIp(QString roomId, QString targetUid);
    QCoro::Task<ModerationAnswer> blockFeature(QString roomId, QString targetUid, QString feature);
    QCoro::Task<ModerationAnswer> unblockFeature(QString roomId, QString targetUid, QString feature);
    QCoro::Task<ModerationAnswer> clearRoomChat(QString roomId);

    QCoro::Task<ModerationAnswer> giveMic(QString roomId, QString targetUid);
    // Another member with its uid; myself without one, and then with no body at all.
    QCoro::Task<ModerationAnswer> addCoSpeaker(QString roomId, std::optional<QString> targetUid);
    QCoro::Task<ModerationAnswer> takeMic(QString roomId);
    QCoro::Task<ModerationAnswer> kickFromMic(QString roomId, QString targetUid);
    // Always with "openTime".
    QCoro::Task<ModerationAnswer> renewMic(QString roomId, bool openTime);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
