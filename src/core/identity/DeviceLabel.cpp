#include "core/identity/DeviceLabel.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include "core/identity/win/RegistryRead.h"
#endif

namespace kv::core {

std::optional<DeviceLabel> readDeviceLabel()
{
    DeviceLabel label;
    label.device = QSysInfo::machineHostName();
    if (label.device.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    const auto display =
        kv::win::readLocalMachineString(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"DisplayVersion");
    label.osVersion = QStringLiteral("Windows ") + QString::fromStdString(display.value_or(std::string()));
#else
    label.osVersion = QSysInfo::prettyProductName();
#endif
    return label;
}

}  // namespace kv::core
