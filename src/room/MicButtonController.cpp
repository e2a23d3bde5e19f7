/*
 * Runs one press of the microphone button as a coroutine: it asks the session whether the local
 * member speaks, calls the release or the request endpoint, and turns a refusal or an exception
 * into a message key. m_running spans the whole call and drops further presses, and runningChanged
 * reports both of its edges.
 */
#include "room/MicButtonController.h"

#include "room/RoomApi.h"
#include "room/RoomSessionController.h"

namespace kv::room {

MicButtonController::MicButtonController(core::ApiClient& api, RoomSessionController& session, QString roomId,
                                         std::function<void(QString)> showMessage, QObject* parent)
    : QObject(parent), m_api(api), m_session(&session), m_roomId(std::move(roomId)), m_showMessage(std::move(showMessage))
{
}

QCoro::Task<> MicButtonController::toggleMic()
{
    if (m_running || !m_session)
        co_return;
    // This object may be destroyed while the request is on its way, so the call works on locals
    // and members are touched again only after self has been checked.
    QPointer<MicButtonController> self(this);
    core::ApiClient& api = m_api;
    const QString roomId = m_roomId;
    m_running = true;
    Q_EMIT runningChanged(true);
    QString notice;
    try {
        const auto me = m_session->localIdentity();
        if (me && m_session->isSpeaker(*me)) {
            co_await RoomApi(api).releaseMic(roomId);
        } else {
            const QJsonObject answer = co_await RoomApi(api).requestMic(roomId);
            const QString result = answer.value(QLatin1String("result")).toString();
            if (result == QLatin1String("mic_locked"))
                notice = QStringLiteral("mic_locked_room");
            else if (result == QLatin1String("mic_moderators_only"))
                notice = QStringLiteral("mic_locked_moderators");
        }
    } catch (...) {
        notice = QStringLiteral("action_failed");
    }
    if (!self)
        co_return;
    if (!notice.isEmpty() && m_showMessage)
        m_showMessage(notice);
    m_running = false;
    Q_EMIT runningChanged(false);
}

}  // namespace kv::room
