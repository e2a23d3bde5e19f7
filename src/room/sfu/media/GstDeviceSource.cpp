/*
 * Lists microphones, outputs and cameras from a GStreamer device monitor and tells Qt when they
 * change. Lists and lookups ask the monitor anew on each call, so a device is found by rebuilding
 * its id and comparing. Change messages go another way: the bus's sync handler posts a call
 * through the relay, and that call emits changed().
 */
#include "room/sfu/media/GstDeviceSource.h"

#include "room/sfu/media/MediaLog.h"
#include "room/sfu/media/QtRelay.h"
#include "room/sfu/media/WebRtcPeer.h"

namespace kv::room::sfu::media {

namespace {

QString kindOf(GstDevice* device)
{
    if (gst_device_has_classes(device, "Audio/Source"))
        return QStringLiteral("audioinput");
    if (gst_device_has_classes(device, "Audio/Sink"))
        return QStringLiteral("audiooutput");
    if (gst_device_has_classes(device, "Video/Source"))
        return QStringLiteral("videoinput");
    // An empty kind marks a device of another class, which devices() and device() both skip.
    return {};
}

// A stable id: the sound server's node name or the device path when there is one.
QString idOf(GstDevice* device, const QString& kind)
{
    QString id;
    if (GstStructure* props = gst_device_get_properties(device)) {
        // The first key present wins, in this order; an empty value also ends the search and
        // leaves the display name to serve.
        for (const char* key : {"node.name", "device.name", "api.v4l2.path", "device.path", "object.path"}) {
            if (const char* v = gst_structure_get_string(props, key)) {
                id = QString::fromUtf8(v);
                break;
            }
        }
        gst_structure_free(props);
    }
    if (id.isEmpty()) {
        gchar* name = gst_device_get_display_name(device);
        id = QString::fromUtf8(name);
        g_free(name);
    }
    // The prefix keeps a microphone and an output of the same name apart: node name mic0 becomes
    // audioinput:mic0.
    return kind + QLatin1Char(':') + id;
}

}  // namespace

GstDeviceSource::GstDeviceSource(QObject* parent) : DeviceSource(parent), m_relay(std::make_shared<QtRelay>(this))
{
    WebRtcPeer::ensureGStreamer();
    m_monitor = gst_device_monitor_new();
    for (const char* classes : {"Audio/Source", "Audio/Sink", "Video/Source"})
        gst_device_monitor_add_filter(m_monitor, classes, nullptr);
    GstBus* bus = gst_device_monitor_get_bus(m_monitor);
    // The handler runs on the thread that posts the message, so it gets a relay reference rather
    // than this. It is set before the start so that no early message is missed.
    gst_bus_set_sync_handler(bus, &GstDeviceSource::onBusMessage, QtRelay::newRef(m_relay), &QtRelay::freeRef);
    gst_object_unref(bus);
    if (!gst_device_monitor_start(m_monitor))
        qCWarning(lcMedia) << "[media] the device monitor did not start; device lists stay empty";
}

GstDeviceSource::~GstDeviceSource()
{
    // Detached first, since messages can still arrive until the handler is cleared below.
    m_relay->detach();
    gst_device_monitor_stop(m_monitor);
    GstBus* bus = gst_device_monitor_get_bus(m_monitor);
    // Clearing the handler also makes the bus call freeRef on the reference given in the
    // constructor.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_monitor);
}

QList<MediaDevice> GstDeviceSource::devices() const
{
    QList<MediaDevice> out;
    GList* list = gst_device_monitor_get_devices(m_monitor);
    for (GList* l = list; l; l = l->next) {
        auto* device = GST_DEVICE(l->data);
        const QString kind = kindOf(device);
        if (kind.isEmpty())
            continue;
        gchar* name = gst_device_get_display_name(device);
        out.append({idOf(device, kind), QString::fromUtf8(name), kind});
        g_free(name);
    }
    g_list_free_full(list, gst_object_unref);
    return out;
}

GstDevice* GstDeviceSource::device(const QString& deviceId) const
{
    GstDevice* found = nullptr;
    GList* list = gst_device_monitor_get_devices(m_monitor);
    for (GList* l = list; l && !found; l = l->next) {
        auto* device = GST_DEVICE(l->data);
        const QString kind = kindOf(device);
        // The extra reference outlives the list's release below and is the caller's to drop; the
        // first match wins.
        if (!kind.isEmpty() && idOf(device, kind) == deviceId)
            found = GST_DEVICE(gst_object_ref(device));
    }
    g_list_free_full(list, gst_object_unref);
    return found;
}

GstBusSyncReply GstDeviceSource::onBusMessage(GstBus*, GstMessage* message, void* ref)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DEVICE_ADDED:
    case GST_MESSAGE_DEVICE_REMOVED:
    case GST_MESSAGE_DEVICE_CHANGED:
        QtRelay::fromRef(ref).post([](QObject* source) { Q_EMIT static_cast<GstDeviceSource*>(source)->changed(); });
        break;
    default:
        break;
    }
    return GST_BUS_DROP;
}

}  // namespace kv::room::sfu::media
