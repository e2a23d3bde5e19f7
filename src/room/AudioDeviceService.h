#pragma once

#include "room/sfu/SfuTypes.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class NativeHost;
class Preferences;
}  // namespace kv::core

namespace kv::room::sfu {
class MediaDevices;
}

namespace kv::room {

// The room's audio devices without state of its own: made on the spot over the device
// service, the preferences and the host channel, all of which outlive it. No operation fails
// its caller: each logs its error and carries on.
class AudioDeviceService final {
public:
    static constexpr const char* kAppVolumeKey = "desktop_app_volume_v1";
    static constexpr const char* kOutputKey = "desktop_audio_output_v1";
    static constexpr const char* kInputKey = "desktop_audio_input_v1";

    AudioDeviceService(sfu::MediaDevices& devices, core::Preferences& preferences, core::NativeHost& host)
        : m_devices(devices), m_preferences(preferences), m_host(host)
    {
    }

    QCoro::Task<double> loadAppVolume();
    QCoro::Task<> saveAppVolume(double volume);
    QCoro::Task<QList<sfu::MediaDevice>> listInputs();
    QCoro::Task<QList<sfu::MediaDevice>> listOutputs();
    QCoro::Task<> selectInput(sfu::MediaDevice device);
    QCoro::Task<> selectOutput(sfu::MediaDevice device);
    QCoro::Task<std::optional<QString>> savedInputId();
    QCoro::Task<> setMicVolume(double level);
    QCoro::Task<std::optional<double>> getMicVolume();
    QCoro::Task<std::optional<double>> getMicPeak();
    // The saved input and output, when still present, become the chosen ones.
    QCoro::Task<> restoreAudioDevices();

private:
    sfu::MediaDevices& m_devices;
    core::Preferences& m_preferences;
    core::NativeHost& m_host;
};

}  // namespace kv::room
