#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The microphone times of a room: POST "/rooms/<id>/mic/times" with {"moderatorSec",
// "guestSec"} and the bearer token. Status 200 gives the answer object (the page reads its
// "ok"); any other status raises ApiError "mic/times: <status>". Its coroutines hold the
// client, not this object.
class MicTimesApi final {
public:
    explicit MicTimesApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonObject> setMicTimes(QString roomId, int guestSec, int moderatorSec);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
