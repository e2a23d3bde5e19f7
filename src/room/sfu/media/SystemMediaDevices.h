#pragma once

#include "room/sfu/MediaDevices.h"
#include "room/sfu/media/CaptureSource.h"
#include "room/sfu/media/DeviceSource.h"
#include "room/sfu/media/PlayoutSink.h"

#include <memory>
#include <optional>

namespace kv::room::sfu::media {

class MediaDevices;

// The room's device service on this machine: the lists by kind and the change stream from
// GStreamer's device monitor (or an injected source), and the chosen audio input and output,
// which the rooms that follow it take as their microphone and playout.
class SystemMediaDevices final : public sfu::MediaDevices {
    Q_OBJECT
public:
    explicit SystemMediaDevices(std::unique_ptr<DeviceSource> source = {}, QObject* parent = nullptr);
    ~SystemMediaDevices() override;

    QCoro::Task<QList<sfu::MediaDevice>> devices(MediaDeviceKind kind) override;
    // Fail with SfuError for a device that is not in the list now.
    QCoro::Task<> selectAudioInput(sfu::MediaDevice device) override;
    QCoro::Task<> selectAudioOutput(sfu::MediaDevice device) override;
    // A desktop has no earpiece: the switch is kept and changes nothing.
    QCoro::Task<> setSpeakerphoneOn(bool on) override;
    [[nodiscard]] bool speakerphoneOn() const { return m_speakerphone; }

    [[nodiscard]] std::optional<QString> audioInputId() const override { return m_input; }
    [[nodiscard]] std::optional<QString> audioOutputId() const override { return m_output; }
    // The chosen devices as GStreamer elements come from them; the system's default when none
    // is chosen or the chosen one is gone.
    [[nodiscard]] CaptureSource microphoneSource() const;
    [[nodiscard]] PlayoutSink playoutSink() const;
    // A listed audio input by its id; none when it is not listed (the meter then uses the default).
    [[nodiscard]] std::optional<CaptureSource> audioInputSource(const QString& deviceId) const;
    // A listed camera by its id; none when it is not listed or has no GStreamer device behind it.
    [[nodiscard]] std::optional<CaptureSource> cameraSource(const QString& deviceId) const;

Q_SIGNALS:
    void audioInputChanged();
    void audioOutputChanged();

private:
    [[nodiscard]] bool listed(const QString& deviceId, const QString& kind) const;
    [[nodiscard]] GstDevice* gstDevice(const std::optional<QString>& id) const;

    std::unique_ptr<media::MediaDevices> m_devices;
    std::optional<QString> m_input;
    std::optional<QString> m_output;
    bool m_speakerphone = true;
};

}  // namespace kv::room::sfu::media
