#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace kv::core {
class ApiClient;
}

namespace kv::room {

class RoomSessionController;

// The room's microphone button: release the seat when I speak, else ask for one. The answer
// decides nothing here but the notices; seats follow from "mic_state". One request at a time.
class MicButtonController final : public QObject {
    Q_OBJECT
public:
    // showMessage gets a translation key for the error look of the result dialog.
    MicButtonController(core::ApiClient& api, RoomSessionController& session, QString roomId,
                        std::function<void(QString)> showMessage, QObject* parent = nullptr);

    QCoro::Task<> toggleMic();
    [[nodiscard]] bool running() const { return m_running; }

Q_SIGNALS:
    void runningChanged(bool running);

private:
    core::ApiClient& m_api;
    QPointer<RoomSessionController> m_session;
    QString m_roomId;
    std::function<void(QString)> m_showMessage;
    bool m_running = false;
};

}  // namespace kv::room
