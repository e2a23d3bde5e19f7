#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kv::core {

// What a crash report says of the machine.
struct DeviceLabel {
    QString osVersion;  // "Windows 23H2" on Windows; the OS pretty name elsewhere
    QString device;     // the computer name
};

using DeviceLabelReader = std::function<std::optional<DeviceLabel>()>;

// Reads the operating system's text and the computer name; nullopt on any failure.
[[nodiscard]] std::optional<DeviceLabel> readDeviceLabel();

}  // namespace kv::core
