/*
 * Measures an input's loudness with a GStreamer pipeline that runs just while someone keeps
 * asking. peak() starts or switches the pipeline, pushes the idle stop back and returns the last
 * stored value without waiting. The level element posts messages on streaming threads; a bus
 * handler takes the loudest channel and queues it to the meter's thread, where onLevel() stores it
 * as a linear value. That thread therefore needs a running event loop. A token made anew for each
 * run tells queued peaks of an ended run from current ones.
 */
#include "core/host/MicPeakMeter.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcMeter, "kv.host")

GstElement* defaultSource(const QString&)
{
    GstElement* src = gst_element_factory_make("pulsesrc", nullptr);
    return src ? src : gst_element_factory_make("autoaudiosrc", nullptr);
}

struct BusContext {
    QPointer<MicPeakMeter> meter;
    std::weak_ptr<bool> alive;
};
}  // namespace

MicPeakMeter::MicPeakMeter(Scheduler& scheduler, SourceFactory sources, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_sources(sources ? std::move(sources) : SourceFactory(defaultSource))
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

MicPeakMeter::~MicPeakMeter() { stop(); }

// The call that starts a pipeline returns -1, since levels arrive later through queued calls.
double MicPeakMeter::peak(const QString& deviceId)
{
    if (!m_pipeline || deviceId != m_deviceId)
        startFor(deviceId);
    // Armed after startFor(), whose stop() clears m_idle and would cancel a timer set earlier.
    armIdleStop();
    return m_peak;
}

void MicPeakMeter::armIdleStop()
{
    m_idle = m_scheduler.after(kIdleStop, [this] {
        // stop() resets m_idle; moving the handle into a local keeps it alive until stop() has
        // returned.
        auto fired = std::move(m_idle);
        stop();
    });
}

void MicPeakMeter::startFor(const QString& deviceId)
{
    // The old input is closed before the new one is opened, so a failure below leaves no pipeline
    // and the next peak() tries again.
    stop();
    GstElement* src = m_sources(deviceId);
    if (!src)
        throw std::runtime_error("no audio input could be opened");
    GstElement* pipeline = gst_pipeline_new("mic-peak");
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* level = gst_element_factory_make("level", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!pipeline || !convert || !level || !sink) {
        // Nothing has been added to the pipeline yet, so each element must be released on its own.
        for (GstElement* e : {src, pipeline, convert, level, sink})
            if (e)
                gst_object_unref(e);
        throw std::runtime_error("GStreamer element missing for the microphone meter (gstreamer1.0-plugins-good)");
    }
    // The property is 64 bits wide and passes through varargs, hence the guint64. It asks for
    // about 20 levels a second.
    g_object_set(level, "interval", guint64(50) * GST_MSECOND, "post-messages", TRUE, nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    // The bin now owns the elements; from here on, releasing the pipeline releases them too.
    gst_bin_add_many(GST_BIN(pipeline), src, convert, level, sink, nullptr);
    if (!gst_element_link_many(src, convert, level, sink, nullptr)) {
        gst_object_unref(pipeline);
        throw std::runtime_error("the microphone meter does not link");
    }
    m_alive = std::make_shared<bool>(true);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Bus messages come on streaming threads: each peak is handed to this object's thread.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto* ctx = static_cast<BusContext*>(data);
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
                const GstStructure* s = gst_message_get_structure(message);
                if (s && gst_structure_has_name(s, "level")) {
                    const GValue* peaks = gst_structure_get_value(s, "peak");
                    // If no channel has a finite level, -1000 dB stays and onLevel() turns it into
                    // practically 0. Silence thus differs from the -1 that means no reading yet.
                    double best = -1000.0;
                    if (peaks && G_VALUE_HOLDS_BOXED(peaks)) {
                        const auto* array = static_cast<const GValueArray*>(g_value_get_boxed(peaks));
                        // The loudest channel wins: -20 and -6 dB give -6, stored as about 0.5.
                        for (guint i = 0; array && i < array->n_values; ++i) {
                            const double db = g_value_get_double(&array->values[i]);
                            if (std::isfinite(db))
                                best = std::max(best, db);
                        }
                    }
                    QPointer<MicPeakMeter> meter = ctx->meter;
                    std::weak_ptr<bool> alive = ctx->alive;
                    if (meter)
                        QMetaObject::invokeMethod(
                            meter.data(),
                            [meter, alive, best] {
                                // onLevel() checks just that some pipeline runs. After a switch to
                                // another input, the expired token is what drops a late peak of
                                // the previous one.
                                if (meter && !alive.expired())
                                    meter->onLevel(best);
                            },
                            Qt::QueuedConnection);
                }
            } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
                GError* error = nullptr;
                gst_message_parse_error(message, &error, nullptr);
                qCWarning(lcMeter).noquote() << "[host] microphone meter:" << (error ? error->message : "error");
                if (error)
                    g_error_free(error);
            }
            // A handler that answers GST_BUS_DROP has to release the message itself. Dropping also
            // keeps messages from piling up on a bus that nobody reads.
            gst_message_unref(message);
            return GST_BUS_DROP;
        },
        new BusContext{QPointer<MicPeakMeter>(this), m_alive}, [](gpointer data) { delete static_cast<BusContext*>(data); });
    gst_object_unref(bus);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // An element has to be back in the NULL state before its last reference goes.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        m_alive.reset();
        throw std::runtime_error("the microphone meter does not start");
    }
    // Set once the start has succeeded, so running() stays false after a failed one.
    m_pipeline = pipeline;
    m_deviceId = deviceId;
    m_peak = -1.0;
}

void MicPeakMeter::stop()
{
    m_idle.reset();
    m_alive.reset();
    if (!m_pipeline)
        return;
    GstElement* pipeline = std::exchange(m_pipeline, nullptr);
    // Going to NULL ends the streaming threads before the pipeline is released.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    m_peak = -1.0;
}

void MicPeakMeter::onLevel(double peakDb)
{
    if (!m_pipeline)
        return;
    // Decibels to amplitude: 0 dB gives 1, -20 dB gives 0.1, and anything above 0 dB is held at 1.
    m_peak = std::clamp(std::pow(10.0, peakDb / 20.0), 0.0, 1.0);
}

}  // namespace kv::core
