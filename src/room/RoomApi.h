#pragma once

#include "core/identity/DeviceAnchors.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::room {

// The room's own calls, all with the bearer token. Its coroutines hold the client, not this
// object, so a temporary will do: RoomApi(api).requestMic(id).
class RoomApi final {
public:
    explicit RoomApi(core::ApiClient& api) : m_api(api) {}

    // POST "/rooms/<id>/mic/request": the answer object; strict rule, tag "requestMic".
    QCoro::Task<QJsonObject> requestMic(QString roomId);
    // POST "/rooms/<id>/mic/release": the answer is not examined; fails only without an answer.
    QCoro::Task<> releaseMic(QString roomId);
    // GET "/rooms/<id>/mic": a "mic_state" object; strict rule, tag "micState".
    QCoro::Task<QJsonObject> fetchMicState(QString roomId);
    // GET "/rooms/<id>/mod/blocks": the answer's "blocks" (empty when absent); "roomBlocks: <status>".
    QCoro::Task<QJsonObject> roomBlocks(QString roomId);
    // POST "/rooms/<id>/rejoin" with name, avatar, deviceId and fingerprint: a join answer;
    // reason-and-body rule, tag "rejoinRoom".
    QCoro::Task<QJsonObject> rejoin(QString roomId, QString name, std::optional<QString> avatar, QString deviceId,
                                    core::DeviceAnchors fingerprint);
    // POST "/session/leave": every error is swallowed.
    QCoro::Task<> notifyLeaveSession();

private:
    core::ApiClient& m_api;
};

}  // namespace kv::room
