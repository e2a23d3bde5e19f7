#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kv::core {

// What the operating system says of the machine: its name and its machine id.
struct DeviceInfo {
    QString computerName;
    QString machineId;  // empty when the system has none
};

// Where the device identity reads the machine from. On Windows the registry and PowerShell,
// elsewhere the machine-id file and the DMI files; tests hand in their own.
struct DeviceProbe {
    // nullopt when the device information cannot be read
    std::function<std::optional<DeviceInfo>()> deviceInfo;
    // the SMBIOS UUID as printed (raw, untrimmed); empty when unknown
    std::function<QCoro::Task<QString>()> smbiosUuidText;
    // the serials as "B=<board>", "S=<bios>", "D=<boot disk>" lines
    std::function<QCoro::Task<QString>()> serialText;

    // The running system's probe.
    [[nodiscard]] static DeviceProbe system();
    // The Linux probe over the files under root ("/" on a real machine).
    [[nodiscard]] static DeviceProbe linuxFiles(const QString& root);
};

}  // namespace kv::core
