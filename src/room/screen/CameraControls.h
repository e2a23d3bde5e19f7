#pragma once

#include "core/i18n/Translator.h"
#include "room/RoomEnums.h"
#include "room/screen/CameraTile.h"
#include "room/screen/WatchRequests.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::core {
class Preferences;
}
namespace kv::room::sfu {
class Track;
}

namespace kv::room {

class RoomSessionController;

// The room page's cameras: the open/close flow in front of the broadcast (access, one-time
// consent, mode, device, start, result message), the floating windows of my camera and the
// cameras I watch, the viewers sheet, and the watch requests the page shows.
class CameraControls final : public WatchRequests {
    Q_OBJECT
public:
    static constexpr const char* kConsentKey = "camera_content_consent_v1";

    struct Page {
        RoomSessionController& session;
        core::Preferences* preferences = nullptr;
        QWidget* stage = nullptr;
        std::function<QWidget*()> window;
        std::function<core::Translator()> translator;
        std::function<QString()> accessCamera;
        std::function<QString()> role;
        std::function<QSet<QString>()> permissions;
        // The page is still shown (checked after every wait).
        std::function<bool()> shown;
        std::function<void(QString)> reportCamera;
    };

    explicit CameraControls(Page page, QObject* parent = nullptr);
    ~CameraControls() override;

    [[nodiscard]] bool canUseCamera() const;
    QCoro::Task<> toggleCamera();
    QCoro::Task<bool> ensureCameraConsent();
    QCoro::Task<std::optional<CamAccessMode>> chooseCameraMode();
    QCoro::Task<bool> chooseCamera();
    void showCameraOpenError(CamOpenResult result);
    void openCameraViewers();
    [[nodiscard]] sfu::Track* remoteVideoTrackOf(const QString& identity) const;
    // Brings the windows in line with the broadcast: my camera first, then the watched ones.
    void syncTiles();
    [[nodiscard]] QList<CameraTile*> tiles() const;

    // WatchRequests
    [[nodiscard]] QList<Request> pendingRequestsCopy() const override;
    void approveWatch(const QString& identity) override;
    void denyWatch(const QString& identity) override;
    [[nodiscard]] bool isBroadcasting(const QString& identity) const override;

private:
    void message(const QString& key, int seconds = 4, std::function<void()> action = {},
                 std::optional<QString> actionLabel = std::nullopt);
    void fillViewersSheet(QWidget* content);

    Page m_page;
    QHash<QString, std::shared_ptr<CameraTileState>> m_states;
    QHash<QString, QPointer<CameraTile>> m_tiles;
};

}  // namespace kv::room
