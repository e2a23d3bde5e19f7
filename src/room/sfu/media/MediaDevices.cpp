/*
 * Keeps a single device source, passes its change signal on as its own and answers list queries
 * straight from it, so no list is cached here.
 */
#include "room/sfu/media/MediaDevices.h"

#include "room/sfu/media/GstDeviceSource.h"

namespace kv::room::sfu::media {

MediaDevices::MediaDevices(std::unique_ptr<DeviceSource> source, QObject* parent)
    : QObject(parent), m_source(source ? std::move(source) : std::make_unique<GstDeviceSource>())
{
    connect(m_source.get(), &DeviceSource::changed, this, &MediaDevices::devicesChanged);
}

MediaDevices::~MediaDevices() = default;

QList<MediaDevice> MediaDevices::all() const
{
    return m_source->devices();
}

QList<MediaDevice> MediaDevices::byKind(const QString& kind) const
{
    QList<MediaDevice> out;
    // Asks the source anew and keeps its order; an unknown kind gives an empty list.
    for (const MediaDevice& d : m_source->devices())
        if (d.kind == kind)
            out.append(d);
    return out;
}

}  // namespace kv::room::sfu::media
