/*
 * Offers the machine's devices by kind, remembers the chosen audio input and output, and turns
 * those choices into capture sources and a playout sink. The lists come from an inner device list
 * over the given source, whose changes are passed on through devicesChanged. Only ids are stored,
 * so each request looks the device up again, and a chosen one that has gone gives the system
 * default. GStreamer devices are found only while the source is a GstDeviceSource.
 */
#include "room/sfu/media/SystemMediaDevices.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/media/GstDeviceSource.h"
#include "room/sfu/media/MediaDevices.h"

namespace kv::room::sfu::media {

SystemMediaDevices::SystemMediaDevices(std::unique_ptr<DeviceSource> source, QObject* parent)
    : sfu::MediaDevices(parent), m_devices(std::make_unique<media::MediaDevices>(std::move(source)))
{
    connect(m_devices.get(), &media::MediaDevices::devicesChanged, this, &SystemMediaDevices::devicesChanged);
}

SystemMediaDevices::~SystemMediaDevices() = default;

namespace {
// The kind as the device lists name it.
QString kindName(MediaDeviceKind kind)
{
    switch (kind) {
    case MediaDeviceKind::audioInput:
        return QStringLiteral("audioinput");
    case MediaDeviceKind::audioOutput:
        return QStringLiteral("audiooutput");
    case MediaDeviceKind::videoInput:
        return QStringLiteral("videoinput");
    }
    // Every enumerator returns above; this covers a value outside the enum.
    return {};
}
}  // namespace

QCoro::Task<QList<sfu::MediaDevice>> SystemMediaDevices::devices(MediaDeviceKind kind)
{
    QList<sfu::MediaDevice> out;
    for (const media::MediaDevice& d : m_devices->byKind(kindName(kind)))
        out.append(sfu::MediaDevice{d.deviceId, d.label, kind});
    co_return out;
}

bool SystemMediaDevices::listed(const QString& deviceId, const QString& kind) const
{
    for (const media::MediaDevice& d : m_devices->byKind(kind))
        if (d.deviceId == deviceId)
            return true;
    return false;
}

QCoro::Task<> SystemMediaDevices::selectAudioInput(sfu::MediaDevice device)
{
    // Checked before anything is stored, so a refused device leaves the earlier choice in place.
    if (device.kind != MediaDeviceKind::audioInput || !listed(device.deviceId, QStringLiteral("audioinput")))
        throw SfuError(QStringLiteral("selectAudioInput: no such audio input"));
    // Choosing the current device again emits nothing, so listeners do not restart for it.
    if (m_input != device.deviceId) {
        m_input = device.deviceId;
        Q_EMIT audioInputChanged();
    }
    co_return;
}

QCoro::Task<> SystemMediaDevices::selectAudioOutput(sfu::MediaDevice device)
{
    if (device.kind != MediaDeviceKind::audioOutput || !listed(device.deviceId, QStringLiteral("audiooutput")))
        throw SfuError(QStringLiteral("selectAudioOutput: no such audio output"));
    if (m_output != device.deviceId) {
        m_output = device.deviceId;
        Q_EMIT audioOutputChanged();
    }
    co_return;
}

QCoro::Task<> SystemMediaDevices::setSpeakerphoneOn(bool on)
{
    m_speakerphone = on;
    co_return;
}

GstDevice* SystemMediaDevices::gstDevice(const std::optional<QString>& id) const
{
    // The cast gives null for an injected source of another type. A device that is returned
    // carries a reference, which the callers here release with gst_object_unref.
    auto* gst = qobject_cast<GstDeviceSource*>(&m_devices->source());
    return id && gst ? gst->device(*id) : nullptr;
}

CaptureSource SystemMediaDevices::microphoneSource() const
{
    GstDevice* device = gstDevice(m_input);
    if (!device)
        return CaptureSource::systemDefault();
    CaptureSource source = CaptureSource::fromDevice(device);
    // The id travels with the source because WebRtcPeer looks up the microphone's gain by it.
    source.deviceId = m_input.value_or(QString());
    gst_object_unref(device);
    return source;
}

std::optional<CaptureSource> SystemMediaDevices::audioInputSource(const QString& deviceId) const
{
    // There is no fallback to the default here, unlike microphoneSource: the caller sees nullopt
    // and decides.
    if (deviceId.isEmpty() || !listed(deviceId, QStringLiteral("audioinput")))
        return std::nullopt;
    GstDevice* device = gstDevice(deviceId);
    if (!device)
        return std::nullopt;
    CaptureSource source = CaptureSource::fromDevice(device);
    source.deviceId = deviceId;
    gst_object_unref(device);
    return source;
}

std::optional<CaptureSource> SystemMediaDevices::cameraSource(const QString& deviceId) const
{
    if (!listed(deviceId, QStringLiteral("videoinput")))
        return std::nullopt;
    GstDevice* device = gstDevice(deviceId);
    if (!device)
        return std::nullopt;
    CaptureSource source = CaptureSource::fromDevice(device);
    gst_object_unref(device);
    return source;
}

PlayoutSink SystemMediaDevices::playoutSink() const
{
    GstDevice* device = gstDevice(m_output);
    if (!device)
        return PlayoutSink::systemDefault();
    PlayoutSink sink = PlayoutSink::fromDevice(device);
    gst_object_unref(device);
    return sink;
}

}  // namespace kv::room::sfu::media
