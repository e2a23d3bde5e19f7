#pragma once

#include "room/sfu/MediaDevices.h"

#include <optional>

namespace kv::room::sfu {

// Device lists set by the test, the choices remembered, and a switch that makes every
// operation fail, so room logic sees devices come and go without hardware.
class MemoryMediaDevices final : public MediaDevices {
    Q_OBJECT
public:
    using MediaDevices::MediaDevices;
    ~MemoryMediaDevices() override;

    QCoro::Task<QList<MediaDevice>> devices(MediaDeviceKind kind) override;
    QCoro::Task<> selectAudioInput(MediaDevice device) override;
    QCoro::Task<> selectAudioOutput(MediaDevice device) override;
    QCoro::Task<> setSpeakerphoneOn(bool on) override;

    // Replaces the list and raises devicesChanged.
    void setDevices(const QList<MediaDevice>& devices);
    void setFailing(bool failing) { m_failing = failing; }
    [[nodiscard]] const std::optional<MediaDevice>& audioInput() const { return m_input; }
    [[nodiscard]] const std::optional<MediaDevice>& audioOutput() const { return m_output; }
    [[nodiscard]] const std::optional<bool>& speakerphoneOn() const { return m_speaker; }
    [[nodiscard]] std::optional<QString> audioInputId() const override;
    [[nodiscard]] std::optional<QString> audioOutputId() const override;
    // How often the speakerphone was switched.
    [[nodiscard]] int speakerphoneSwitches() const { return m_switches; }

private:
    void check(const QString& operation) const;

    QList<MediaDevice> m_devices;
    bool m_failing = false;
    std::optional<MediaDevice> m_input;
    std::optional<MediaDevice> m_output;
    std::optional<bool> m_speaker;
    int m_switches = 0;
};

}  // namespace kv::room::sfu
