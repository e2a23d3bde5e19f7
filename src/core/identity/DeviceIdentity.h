#pragma once

#include "core/identity/DeviceAnchors.h"
#include "core/identity/DeviceProbe.h"
#include "core/async/Scope.h"
#include "core/async/SharedTask.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace kv::core {

class Preferences;

// Which installation and which machine a room entry comes from: the install id (a UUID kept in
// the preferences) and the device anchors. Everything is read once and kept for the process.
class DeviceIdentity final : public QObject {
    Q_OBJECT
public:
    static constexpr char kInstallIdKey[] = "device_install_id";
    // PowerShell is stopped after this long; what it printed so far is kept.
    static constexpr std::chrono::milliseconds kProcessLimit{10'000};

    explicit DeviceIdentity(Preferences& preferences, DeviceProbe probe = DeviceProbe::system(),
                            QObject* parent = nullptr);
    ~DeviceIdentity() override;

    // Read or made once; concurrent first calls share one read-or-make. A failed write fails
    // this call only, and the next call tries again.
    [[nodiscard]] QCoro::Task<QString> installId();
    // Starts the collection on the first call; every caller gets the same result. Never fails.
    [[nodiscard]] QCoro::Task<DeviceAnchors> anchors();
    // "smbios:<UUID>", else the machine id; only a found value is kept. Never fails.
    [[nodiscard]] QCoro::Task<std::optional<QString>> hardwareId();
    // "boardId" and "diskId" when found. Never fails.
    [[nodiscard]] QCoro::Task<DeviceAnchors> strongAnchors();

    // Runs the system's PowerShell by its absolute path (never through the search path), with a
    // fixed argument list and a time limit; gives what it printed. Empty where there is none.
    [[nodiscard]] static QCoro::Task<QString> runPowerShell(QStringList arguments,
                                                            std::chrono::milliseconds limit = kProcessLimit);
    // Runs a program without a shell; after the limit it is killed and its output so far is kept.
    [[nodiscard]] static QCoro::Task<QString> runProcess(QString program, QStringList arguments,
                                                         std::chrono::milliseconds limit);
    // The absolute path of PowerShell in the system folder; empty off Windows.
    [[nodiscard]] static QString powerShellPath();

    // Pure rules, shared by the Windows and the Linux reads.
    [[nodiscard]] static bool isJunkSerial(const std::optional<QString>& value);
    [[nodiscard]] static QString hashAnchor(const QString& kind, const QString& value);
    [[nodiscard]] static DeviceAnchors parseSerialAnchors(const QString& output);
    [[nodiscard]] static std::optional<QString> smbiosHardwareId(const QString& output);
    [[nodiscard]] static QString screenText(double width, double height, double ratio);
    [[nodiscard]] static QString newInstallId();
    [[nodiscard]] static QString serialScript();

private:
    QCoro::Task<QString> readOrMakeInstallId();
    QCoro::Task<DeviceAnchors> collectAnchors();

    Preferences& m_preferences;
    DeviceProbe m_probe;
    std::optional<QString> m_installId;
    std::optional<QString> m_hardwareId;
    SharedTask<QString> m_installIdPending;
    SharedTask<DeviceAnchors> m_anchors;
};

// The process's one device identity, over the scope's preferences.
extern const Provider<DeviceIdentity> deviceIdentityProvider;

}  // namespace kv::core
