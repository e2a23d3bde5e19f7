/*
 * Runs one WebRTC connection on a GStreamer pipeline around webrtcbin: microphone and camera
 * chains feed it, and received audio and video get decoding chains of their own. Offers and
 * answers are coroutines that wait on webrtcbin's promises. GStreamer's callbacks come on its own
 * threads, so they work on GStreamer objects and the mutex-guarded Shared, and reach the QObject
 * by posting through the relay. The destructor detaches that relay before it stops the pipeline.
 * An offer describes the streams added so far, so addMicrophone and startCamera come before the
 * createOffer that should carry them.
 */
#define GST_USE_UNSTABLE_API
#include "room/sfu/media/WebRtcPeer.h"

#include "core/host/MicGains.h"

#include "room/sfu/media/MediaLog.h"
#include "room/sfu/media/QtRelay.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <gst/app/gstappsink.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <coroutine>
#include <mutex>
#include <stdexcept>

namespace kv::room::sfu::media {

namespace {

// Both numbers lie in RTP's dynamic range, 96 to 127. The payloader and the caps given to
// webrtcbin must carry the same one, or the packets would not match the offer.
constexpr int kOpusPayload = 111;
constexpr int kVp8Payload = 96;
// Voice goes on the wire in 40 ms frames: every packet costs its way through both peers' SRTP,
// RTP sessions, jitter buffers and threads, so half the packets of 20 ms frames is most of a
// call's cost saved. The longer frame adds up to 20 ms of delay, which the unpaced sending
// and the single-voice playout more than gave back.
constexpr int kVoiceFrameMs = 40;
// Capture in blocks of one frame: the encoder waits for a whole frame anyway, so smaller blocks
// would only wake the capture thread and the canceller more often, for no less delay.
constexpr int kCaptureBlockMs = kVoiceFrameMs;
// How late the playout sink lets a buffer come before it counts it late. GStreamer's 20 ms
// default is added to the delay as a whole; after the jitter buffer only decoding and mixing
// remain, which take well under a millisecond.
constexpr GstClockTime kPlayoutDeadline = 5 * GST_MSECOND;

// Travels with the promise: the coroutine to resume and the relay to do it through. The promise
// owns it and frees it with freePromiseData.
struct PromiseData {
    std::shared_ptr<QtRelay> relay;
    std::coroutine_handle<> waiter;
};

// Runs on whichever thread settles the promise, so it does not resume the coroutine itself but
// posts the resume to the Qt thread.
void promiseChanged(GstPromise*, gpointer data)
{
    auto* d = static_cast<PromiseData*>(data);
    d->relay->post([h = d->waiter](QObject*) { h.resume(); });
}

void freePromiseData(gpointer data)
{
    delete static_cast<PromiseData*>(data);
}

// Issues a webrtcbin action and resumes on the Qt thread once its promise answered.
struct PromiseAwaiter {
    std::shared_ptr<QtRelay> relay;
    GstElement* webrtc;
    const char* action;
    // Chooses how the action is called: a description is passed when there is one, otherwise
    // options takes its place, as create-offer and create-answer expect; null options are valid
    // there.
    GstWebRTCSessionDescription* desc;
    GstStructure* options;
    GstPromise* promise = nullptr;

    bool await_ready() const noexcept { return false; }
    // The resume is queued, so even a promise answered during the emit cannot resume the coroutine
    // before this method has returned. The promise is stored before the emit for await_resume to
    // hand over, and whoever awaits then owns that reference.
    void await_suspend(std::coroutine_handle<> h)
    {
        promise = gst_promise_new_with_change_func(&promiseChanged, new PromiseData{relay, h}, &freePromiseData);
        if (desc)
            g_signal_emit_by_name(webrtc, action, desc, promise);
        else
            g_signal_emit_by_name(webrtc, action, options, promise);
    }
    GstPromise* await_resume() const noexcept { return promise; }
};

// User data of one video sink: the relay its frames go through and the mid they are reported
// under. It holds its own share of the relay.
struct FrameTarget {
    std::shared_ptr<QtRelay> relay;
    QString mid;
};

// The level element reports one value per channel in a GValueArray; the chains here are mono, so
// the first is the whole reading. A missing field, another type or an empty array gives -200, and
// so does the minus infinity that digital silence yields.
double firstChannel(const GstStructure* s, const char* field)
{
    const GValue* v = gst_structure_get_value(s, field);
    if (!v || !G_VALUE_HOLDS_BOXED(v))
        return -200.0;
    const auto* array = static_cast<const GValueArray*>(g_value_get_boxed(v));
    if (!array || array->n_values == 0)
        return -200.0;
    const double db = g_value_get_double(&array->values[0]);
    return std::isfinite(db) ? db : -200.0;
}

// GStreamer allocates the text, so it is copied into the QString and then released with g_free.
QString sdpText(const GstWebRTCSessionDescription* desc)
{
    gchar* text = gst_sdp_message_as_text(desc->sdp);
    QString out = QString::fromUtf8(text);
    g_free(text);
    return out;
}

// libnice looks for UPnP gateways by default (multicast off the machine, and slow): turn it off
// on the agent behind webrtcbin's ICE object.
void disableUpnp(GstElement* webrtc)
{
    // g_object_get hands over a reference, which is given back at the end of the function.
    GstWebRTCICE* ice = nullptr;
    g_object_get(webrtc, "ice-agent", &ice, nullptr);
    if (!ice)
        return;
    // GstWebRTCNice is its ICE object (without a public accessor for the agent) and its private
    // part begins with the agent; both are checked by type name before use.
    struct NiceLayout {
        // A GObject instance starts with its parent's instance struct, so the pointer to the
        // private part comes right after it.
        GstWebRTCICE parent;
        void* priv;
    };
    // The cast holds only for this type's layout. Another ICE implementation is left as it is,
    // without a warning.
    if (g_strcmp0(G_OBJECT_TYPE_NAME(ice), "GstWebRTCNice") == 0) {
        auto* nice = reinterpret_cast<NiceLayout*>(ice);
        auto* agent = nice->priv ? *static_cast<GObject**>(nice->priv) : nullptr;
        // Each test guards the next: the type name is read only from an object, and the property
        // is set only if the agent has it. When one fails, the peer goes on with UPnP as it was
        // and logs a warning.
        if (agent && G_IS_OBJECT(agent) && g_strcmp0(G_OBJECT_TYPE_NAME(agent), "NiceAgent") == 0 &&
            g_object_class_find_property(G_OBJECT_GET_CLASS(agent), "upnp")) {
            g_object_set(agent, "upnp", FALSE, nullptr);
        } else {
            qCWarning(lcMedia) << "[media] could not reach the ICE agent to turn UPnP off";
        }
    }
    gst_object_unref(ice);
}

// webrtcbin paces every sent stream on the clock, which only files played faster than real time
// need: a live microphone or camera already comes at its pace, and the wait is one more sleep
// and wake-up of the capture thread per packet.
void unpaceSending(GstBin*, GstBin*, GstElement* element, gpointer)
{
    // The signal reports elements at any depth, also those webrtcbin creates inside itself. Only
    // the ones from the clocksync factory are changed; an element without a factory is passed
    // over.
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "clocksync") == 0)
        g_object_set(element, "sync", FALSE, nullptr);
}

}  // namespace

// What webrtcbin's streaming threads and the Qt thread both touch.
struct WebRtcPeer::Shared {
    // Guards the playout links, the name tables and the track counter. The pipeline pointer and
    // the level interval are written by the constructor before any signal is connected.
    QMutex mutex;
    GstElement* pipeline = nullptr;
    // The first element of the playout chain. One remote voice links to it straight; the mixer
    // comes in front of it with the second voice (a mixer is a thread of its own, waking every
    // buffer, and adds its buffer to the delay).
    GstElement* playoutHead = nullptr;
    GstElement* soleVoice = nullptr;  // the voice linked straight to the head, until the mixer comes
    // Null until a second voice arrives. Once set it stays, soleVoice is null from then on, and
    // each further voice gets a pad of its own here.
    GstElement* mixer = nullptr;
    int levelIntervalMs = 50;
    // Numbers the voices' level elements. It is raised under the mutex, so two voices cannot get
    // the same name.
    int nextTrack = 0;
    QHash<QString, QString> midOfName;       // "dec-3" -> mid
    QHash<QString, GstElement*> volumeOfMid; // borrowed: owned by the pipeline
    QHash<QString, QString> mlineMid;        // mline index -> mid, from the last remote offer
};

void WebRtcPeer::ensureGStreamer()
{
    // A function-local static is initialised once, even when several threads arrive together, so
    // later peers skip gst_init.
    static const bool ready = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)ready;
}

// Sets what the callbacks read before connecting them, and starts the pipeline last. Each signal
// connection holds its own share of the relay, released by the closure's destroy notify, so a late
// callback still finds a live relay.
WebRtcPeer::WebRtcPeer(Settings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_relay(std::make_shared<QtRelay>(this)),
      m_shared(std::make_shared<Shared>())
{
    ensureGStreamer();
    m_pipeline = gst_pipeline_new(nullptr);
    m_webrtc = make("webrtcbin", QStringLiteral("webrtc"));
    // Max-bundle puts all streams on one transport. The latency is the jitter buffer's, in
    // milliseconds; the cast gives the variadic call the exact type the property reads.
    g_object_set(m_webrtc, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, "latency",
                 static_cast<guint>(m_settings.latencyMs), nullptr);
    gst_bin_add(GST_BIN(m_pipeline), m_webrtc);
    // Done before the pipeline starts, and so before any candidate gathering could look for a
    // gateway.
    disableUpnp(m_webrtc);
    m_shared->pipeline = m_pipeline;
    // onPadAdded is static and gets only the relay, so it finds Shared under this key. The pointer
    // is borrowed: m_shared must outlive the running pipeline, and it does, since members are
    // destroyed after the destructor's body.
    g_object_set_data(G_OBJECT(m_webrtc), "kv-shared", m_shared.get());
    m_shared->levelIntervalMs = m_settings.levelIntervalMs;

    g_signal_connect_data(m_webrtc, "pad-added", G_CALLBACK(&WebRtcPeer::onPadAdded), QtRelay::newRef(m_relay),
                          [](gpointer d, GClosure*) { QtRelay::freeRef(d); }, GConnectFlags(0));
    g_signal_connect_data(m_webrtc, "on-ice-candidate", G_CALLBACK(&WebRtcPeer::onIceCandidate),
                          QtRelay::newRef(m_relay), [](gpointer d, GClosure*) { QtRelay::freeRef(d); },
                          GConnectFlags(0));
    g_signal_connect_data(m_webrtc, "notify::ice-gathering-state", G_CALLBACK(&WebRtcPeer::onGatheringState),
                          QtRelay::newRef(m_relay), [](gpointer d, GClosure*) { QtRelay::freeRef(d); },
                          GConnectFlags(0));
    // Connected before addMicrophone or startCamera can run, so the elements webrtcbin creates for
    // their streams are caught as they appear.
    g_signal_connect(m_pipeline, "deep-element-added", G_CALLBACK(&unpaceSending), nullptr);
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
    // A sync handler is called straight from the posting thread and needs no GLib main loop to
    // deliver the messages.
    gst_bus_set_sync_handler(bus, &WebRtcPeer::onBusMessage, QtRelay::newRef(m_relay), &QtRelay::freeRef);
    gst_object_unref(bus);

    // The receiving side always has its playout chain, so its echo probe exists before any
    // microphone's canceller starts looking for it.
    if (m_settings.receives)
        buildPlayout();
    // Chains added from now on join a running pipeline and must each be brought up to its state.
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

WebRtcPeer::~WebRtcPeer()
{
    // Detaching comes first: from here no callback can post to the object being destroyed. Going
    // to NULL then stops the streaming threads, and only after that are the handlers, the pipeline
    // and, with the members, Shared let go.
    m_relay->detach();
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    // The pipeline owns m_webrtc, so the handlers are removed while the element is still certain
    // to exist.
    g_signal_handlers_destroy(m_webrtc);
    gst_object_unref(m_pipeline);
}

// For elements the peer cannot do without: a missing plugin throws with the factory's name. An
// empty name lets GStreamer choose one. The new element has a floating reference, which
// gst_bin_add takes over.
GstElement* WebRtcPeer::make(const char* factory, const QString& name)
{
    GstElement* e = gst_element_factory_make(factory, name.isEmpty() ? nullptr : name.toUtf8().constData());
    if (!e)
        throw std::runtime_error(std::string("GStreamer element missing: ") + factory +
                                 " (gstreamer1.0-plugins-base/-good/-bad, gstreamer1.0-nice)");
    return e;
}

// Returns a source that is in no bin yet, or throws. Device and default sources get blocks of
// 40000 us in a buffer of 80000 us, room for two, if they have these properties. The gint64 casts
// are needed because a variadic call reads the arguments at the property's width.
GstElement* WebRtcPeer::makeAudioSource(const CaptureSource& source)
{
    GstElement* src = nullptr;
    switch (source.kind) {
    case CaptureSource::Kind::Test:
        // A block is 48000 / 1000 * 40 = 1920 samples, which is 40 ms at 48 kHz.
        src = make("audiotestsrc");
        // Live, in capture blocks, so the test tone behaves like a microphone.
        g_object_set(src, "is-live", TRUE, "freq", source.testFrequency, "volume", source.testVolume,
                     "samplesperbuffer", 48000 / 1000 * kCaptureBlockMs, nullptr);
        return src;
    case CaptureSource::Kind::Device:
        src = gst_device_create_element(source.device.get(), nullptr);
        break;
    case CaptureSource::Kind::SystemDefault:
        // autoaudiosrc is tried only when the PulseAudio element cannot be made. It has no
        // latency-time property, so the sizes below are then left out.
        src = gst_element_factory_make("pulsesrc", nullptr);
        if (!src)
            src = gst_element_factory_make("autoaudiosrc", nullptr);
        break;
    }
    if (!src)
        throw std::runtime_error("no audio input could be opened");
    // Small capture buffers: every millisecond here is heard as delay.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(src), "latency-time"))
        g_object_set(src, "buffer-time", gint64(kCaptureBlockMs) * 2000, "latency-time", gint64(kCaptureBlockMs) * 1000, nullptr);
    return src;
}

// The camera's counterpart of makeAudioSource: a moving test picture, a chosen device, or the
// default. No size or rate is set here, as the scaler and caps in startCamera fix those.
GstElement* WebRtcPeer::makeVideoSource(const CaptureSource& source)
{
    GstElement* src = nullptr;
    switch (source.kind) {
    case CaptureSource::Kind::Test:
        src = make("videotestsrc");
        g_object_set(src, "is-live", TRUE, nullptr);
        gst_util_set_object_arg(G_OBJECT(src), "pattern", "ball");
        return src;
    case CaptureSource::Kind::Device:
        src = gst_device_create_element(source.device.get(), nullptr);
        break;
    case CaptureSource::Kind::SystemDefault:
        src = gst_element_factory_make("v4l2src", nullptr);
        if (!src)
            src = gst_element_factory_make("autovideosrc", nullptr);
        break;
    }
    if (!src)
        throw std::runtime_error("no camera could be opened");
    return src;
}

GstElement* WebRtcPeer::makeAudioSink(const PlayoutSink& sink)
{
    GstElement* out = nullptr;
    switch (sink.kind) {
    case PlayoutSink::Kind::Silent:
        // With sync on, the sink waits for each buffer's time as a sound card would, so onHandoff
        // is called at the moment of playing. With async off, the pipeline reaches PLAYING without
        // a first buffer, which does not come before a voice joins.
        out = make("fakesink");
        g_object_set(out, "sync", TRUE, "async", FALSE, "processing-deadline", kPlayoutDeadline, nullptr);
        // Each handoff scans a whole buffer, so the signal is on only when the playout is
        // measured. Real sinks give no playoutPeak.
        if (m_settings.measurePlayout) {
            g_object_set(out, "signal-handoffs", TRUE, nullptr);
            g_signal_connect_data(out, "handoff", G_CALLBACK(&WebRtcPeer::onHandoff), QtRelay::newRef(m_relay),
                                  [](gpointer d, GClosure*) { QtRelay::freeRef(d); }, GConnectFlags(0));
        }
        return out;
    case PlayoutSink::Kind::Device:
        out = gst_device_create_element(sink.device.get(), nullptr);
        break;
    case PlayoutSink::Kind::SystemDefault:
        out = gst_element_factory_make("pulsesink", nullptr);
        if (!out)
            out = gst_element_factory_make("autoaudiosink", nullptr);
        break;
    }
    if (!out)
        throw std::runtime_error("no audio output could be opened");
    // The values are microseconds: a 40 ms device buffer filled in 10 ms pieces. A sink without
    // these properties keeps its own timing.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(out), "latency-time"))
        g_object_set(out, "buffer-time", gint64(40000), "latency-time", gint64(10000), nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(out), "processing-deadline"))
        g_object_set(out, "processing-deadline", kPlayoutDeadline, nullptr);
    return out;
}

// Builds the chain the voices end in: fixed caps, echo probe, converter, sink. The caps equal
// those onPadAdded puts after each voice's decoder, so a voice or the mixer links to the head
// without conversion.
void WebRtcPeer::buildPlayout()
{
    GstElement* caps = make("capsfilter");
    GstCaps* raw = gst_caps_from_string("audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved");
    g_object_set(caps, "caps", raw, nullptr);
    gst_caps_unref(raw);
    GstElement* probe = nullptr;
    // The canceller finds the played sound by this element's name, which addMicrophone sets as its
    // probe. Without a name, identity holds the place and passes the buffers through.
    if (!m_settings.echoProbeName.isEmpty())
        probe = make("webrtcechoprobe", m_settings.echoProbeName);
    else
        probe = make("identity");
    // Placed after the probe, so the probe sees the fixed format whatever the device asks for.
    GstElement* convert = make("audioconvert");
    GstElement* sink = makeAudioSink(m_settings.playout);
    // setPlayout finds the sink again by this name.
    g_object_set(sink, "name", "playout", nullptr);
    gst_bin_add_many(GST_BIN(m_pipeline), caps, probe, convert, sink, nullptr);
    if (!gst_element_link_many(caps, probe, convert, sink, nullptr))
        throw std::runtime_error("playout chain does not link");
    QMutexLocker lock(&m_shared->mutex);
    // Set last: linkVoice takes a non-null head to mean that the chain is complete.
    m_shared->playoutHead = caps;
}

// Swaps only the sink; the probe and the voices stay in place. The choice is stored first, and a
// peer without a playout chain has nothing more to do.
void WebRtcPeer::setPlayout(const PlayoutSink& sink)
{
    m_settings.playout = sink;
    GstElement* old = gst_bin_get_by_name(GST_BIN(m_pipeline), "playout");
    if (!old)
        return;
    // The converter is not kept in a field, so it is found through the pad the old sink is linked
    // to. Both lookups hand over references; the one on the converter is held until the new link
    // is made.
    GstElement* convert = nullptr;
    if (GstPad* sinkPad = gst_element_get_static_pad(old, "sink")) {
        if (GstPad* peer = gst_pad_get_peer(sinkPad)) {
            convert = gst_pad_get_parent_element(peer);
            gst_object_unref(peer);
        }
        gst_object_unref(sinkPad);
    }
    // An element must be in NULL before it is freed. The old sink also leaves before the new one
    // is added, because names are unique within a bin and both are called playout. The reference
    // from gst_bin_get_by_name keeps it alive through the removal.
    gst_element_set_state(old, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(m_pipeline), old);
    gst_object_unref(old);
    GstElement* fresh = makeAudioSink(sink);
    g_object_set(fresh, "name", "playout", nullptr);
    gst_bin_add(GST_BIN(m_pipeline), fresh);
    if (convert) {
        gst_element_link(convert, fresh);
        gst_object_unref(convert);
    }
    // An element added to a running pipeline does not start by itself; without this the new sink
    // would stay in NULL and refuse buffers.
    gst_element_sync_state_with_parent(fresh);
}

// Builds the sending chain once; later calls return at once, and another device goes through
// restartMicrophone. Samples pass the user's gain, the canceller, the mute, the meter and the
// encoder in that order.
void WebRtcPeer::addMicrophone(const CaptureSource& source, const AudioCaptureOptions& options)
{
    if (m_micHead)
        return;
    GstElement* src = makeAudioSource(source);
    GstElement* convert = make("audioconvert");
    GstElement* resample = make("audioresample");
    GstElement* caps = make("capsfilter");
    GstCaps* raw = gst_caps_from_string("audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved");
    g_object_set(caps, "caps", raw, nullptr);
    gst_caps_unref(raw);
    // The level the user set for this input, kept per device id and followed while live.
    GstElement* gain = make("volume");
    g_object_set(gain, "volume", core::MicGains::instance().level(source.deviceId), nullptr);
    // The lambda holds its own reference to the gain element, so it can be set as long as the
    // connection lasts. With this peer as context, the connection ends with the peer.
    QObject::connect(&core::MicGains::instance(), &core::MicGains::levelChanged, this,
                     [held = std::shared_ptr<GstElement>(GST_ELEMENT(gst_object_ref(gain)), gst_object_unref),
                      id = source.deviceId](const QString& deviceId, double level) {
                         if (deviceId == id)
                             g_object_set(held.get(), "volume", level, nullptr);
                     });
    // The canceller stands before the mute, so it keeps hearing the room and stays adapted while
    // the user is muted.
    GstElement* dsp = make("webrtcdsp");
    g_object_set(dsp, "echo-cancel", gboolean(options.echoCancellation), "noise-suppression",
                 gboolean(options.noiseSuppression), "gain-control", gboolean(options.autoGainControl),
                 "high-pass-filter", gboolean(options.highPassFilter), "extended-filter",
                 gboolean(options.extendedFilter), "delay-agnostic", gboolean(options.delayAgnostic),
                 "voice-detection", gboolean(options.voiceDetection), nullptr);
    if (options.echoCancellation && !m_settings.echoProbeName.isEmpty())
        g_object_set(dsp, "probe", m_settings.echoProbeName.toUtf8().constData(), nullptr);
    // Muting before the meter and the encoder silences both the reported level and what is sent,
    // while the stream itself keeps running.
    GstElement* mute = make("volume");
    // onLevel knows this meter by the name mic. Its interval is in nanoseconds: 50 ms is passed as
    // 50000000.
    GstElement* level = make("level", QStringLiteral("mic"));
    g_object_set(level, "interval", guint64(m_settings.levelIntervalMs) * GST_MSECOND, "post-messages", TRUE, nullptr);
    // The canceller gives what the encoder takes (S16 mono 48 kHz): no converter between them.
    GstElement* enc = make("opusenc");
    // The low-delay mode runs Opus's transform coder alone; the voice mode's hybrid ran both of its
    // coders on every frame, for about a fifth more of the capture thread.
    gst_util_set_object_arg(G_OBJECT(enc), "audio-type", "restricted-lowdelay");
    gst_util_set_object_arg(G_OBJECT(enc), "frame-size", QByteArray::number(kVoiceFrameMs).constData());
    // No DTX: it saved about 1 % of a core with both members talking, but the first words after a
    // silence (or after unmuting) came 10 to 20 ms later, as the receiver picks the stream up again.
    // Voice at 32 kbit/s does not need the top complexity, which costs most of the encoder's time.
    g_object_set(enc, "bitrate", 32000, "complexity", 5, nullptr);
    GstElement* pay = make("rtpopuspay");
    // Janus maps packets to streams by the SSRC of the offer: name it in the caps and on the payloader.
    const guint audioSsrc = g_random_int();
    g_object_set(pay, "pt", kOpusPayload, "ssrc", audioSsrc, nullptr);
    GstElement* rtpCaps = make("capsfilter");
    // webrtcbin writes the stream's codec, clock rate and SSRC into the offer from these caps. SDP
    // describes Opus as 48000 Hz with two channels even for a mono voice, hence the
    // encoding-params of 2.
    GstCaps* rtp = gst_caps_new_simple("application/x-rtp", "media", G_TYPE_STRING, "audio", "encoding-name",
                                       G_TYPE_STRING, "OPUS", "payload", G_TYPE_INT, kOpusPayload, "clock-rate",
                                       G_TYPE_INT, 48000, "encoding-params", G_TYPE_STRING, "2", "ssrc", G_TYPE_UINT,
                                       audioSsrc, nullptr);
    g_object_set(rtpCaps, "caps", rtp, nullptr);
    gst_caps_unref(rtp);

    gst_bin_add_many(GST_BIN(m_pipeline), src, convert, resample, caps, gain, dsp, mute, level, enc, pay, rtpCaps,
                     nullptr);
    if (!gst_element_link_many(src, convert, resample, caps, gain, dsp, mute, level, enc, pay, rtpCaps, nullptr))
        throw std::runtime_error("microphone chain does not link");
    GstPad* out = gst_element_get_static_pad(rtpCaps, "src");
    // Requesting the pad makes webrtcbin create the transceiver that the next offer describes.
    GstPad* in = gst_element_request_pad_simple(m_webrtc, "sink_%u");
    gst_pad_link(out, in);
    gst_object_unref(out);
    gst_object_unref(in);
    // Goes from the far end back to the source, so every element is ready when the source pushes
    // its first buffer.
    for (GstElement* e : {rtpCaps, pay, enc, level, mute, dsp, gain, caps, resample, convert, src})
        gst_element_sync_state_with_parent(e);
    m_micSrc = src;
    m_micHead = convert;
    m_micMute = mute;
    // Applies a mute that was asked for before there was a chain; setMicrophoneMuted stores the
    // wish in either case.
    setMicrophoneMuted(m_micMuted);
}

void WebRtcPeer::setMicrophoneMuted(bool muted)
{
    m_micMuted = muted;
    if (m_micMute)
        g_object_set(m_micMute, "mute", gboolean(muted), nullptr);
}

// Replaces only the source in front of the first converter. The encoder, payloader and SSRC stay,
// so the stream goes on without a new offer.
void WebRtcPeer::restartMicrophone(const CaptureSource& source)
{
    if (!m_micHead)
        return;
    // Made before the old source is touched: if no source can be made, this throws and the current
    // microphone stays.
    GstElement* src = makeAudioSource(source);
    gst_element_set_state(m_micSrc, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(m_pipeline), m_micSrc);
    gst_bin_add(GST_BIN(m_pipeline), src);
    gst_element_link(src, m_micHead);
    gst_element_sync_state_with_parent(src);
    m_micSrc = src;
}

// Returns true only when a new stream was added, which needs a new offer. After stopCamera the
// kept chain just gets a fresh source and goes on with the size, rate and bitrate of its first
// start. While the camera runs, nothing changes.
bool WebRtcPeer::startCamera(const CaptureSource& source, const CameraCaptureOptions& options)
{
    if (m_camHead) {
        if (!m_camSrc) {
            GstElement* src = makeVideoSource(source);
            gst_bin_add(GST_BIN(m_pipeline), src);
            gst_element_link(src, m_camHead);
            gst_element_sync_state_with_parent(src);
            m_camSrc = src;
        }
        return false;
    }
    GstElement* src = makeVideoSource(source);
    GstElement* convert = make("videoconvert");
    GstElement* scale = make("videoscale");
    GstElement* rate = make("videorate");
    // With drop-only, the rate is lowered by dropping frames and not raised by repeating them.
    g_object_set(rate, "max-rate", options.maxFrameRate, "drop-only", TRUE, nullptr);
    GstElement* caps = make("capsfilter");
    // Fixes size, rate and square pixels, in the I420 layout the VP8 encoder takes.
    GstCaps* raw = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT,
                                       options.width, "height", G_TYPE_INT, options.height, "framerate",
                                       GST_TYPE_FRACTION, options.frameRate, 1, "pixel-aspect-ratio",
                                       GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(caps, "caps", raw, nullptr);
    gst_caps_unref(raw);
    // A deadline of 1 us per frame selects the encoder's real-time mode, and a high cpu-used
    // trades quality for speed. At 30 frames a second, the key frame distance comes to 60 frames.
    GstElement* enc = make("vp8enc");
    // Real-time settings: no look-ahead, constant rate, a key frame at least every 2 s.
    g_object_set(enc, "deadline", gint64(1), "target-bitrate", options.encoderBitrate(), "cpu-used", 8,
                 "lag-in-frames", 0, "keyframe-max-dist", options.frameRate * 2, "threads", 2, nullptr);
    gst_util_set_object_arg(G_OBJECT(enc), "end-usage", "cbr");
    gst_util_set_object_arg(G_OBJECT(enc), "error-resilient", "default");
    GstElement* pay = make("rtpvp8pay");
    // As for the microphone, one SSRC goes to both the payloader and the caps, so the packets
    // match the offer.
    const guint videoSsrc = g_random_int();
    g_object_set(pay, "pt", kVp8Payload, "ssrc", videoSsrc, nullptr);
    // The picture id lets a receiver notice a missing frame; 15 bits count to 32767 before they
    // wrap.
    gst_util_set_object_arg(G_OBJECT(pay), "picture-id-mode", "15-bit");
    GstElement* rtpCaps = make("capsfilter");
    GstCaps* rtp = gst_caps_new_simple("application/x-rtp", "media", G_TYPE_STRING, "video", "encoding-name",
                                       G_TYPE_STRING, "VP8", "payload", G_TYPE_INT, kVp8Payload, "clock-rate",
                                       G_TYPE_INT, 90000, "ssrc", G_TYPE_UINT, videoSsrc, nullptr);
    g_object_set(rtpCaps, "caps", rtp, nullptr);
    gst_caps_unref(rtp);
    gst_bin_add_many(GST_BIN(m_pipeline), src, convert, scale, rate, caps, enc, pay, rtpCaps, nullptr);
    if (!gst_element_link_many(src, convert, scale, rate, caps, enc, pay, rtpCaps, nullptr))
        throw std::runtime_error("camera chain does not link");
    GstPad* out = gst_element_get_static_pad(rtpCaps, "src");
    GstPad* in = gst_element_request_pad_simple(m_webrtc, "sink_%u");
    gst_pad_link(out, in);
    gst_object_unref(out);
    gst_object_unref(in);
    for (GstElement* e : {rtpCaps, pay, enc, caps, rate, scale, convert, src})
        gst_element_sync_state_with_parent(e);
    m_camSrc = src;
    // m_camHead tells that the chain exists, m_camSrc whether a camera is feeding it now.
    m_camHead = convert;
    return true;
}

void WebRtcPeer::stopCamera()
{
    if (!m_camSrc)
        return;
    // The encoder and its stream stay, so the next start needs no new offer.
    gst_element_set_state(m_camSrc, GST_STATE_NULL);
    // The bin held the reference, so the pointer may dangle after this and is cleared. startCamera
    // takes the null to mean stopped.
    gst_bin_remove(GST_BIN(m_pipeline), m_camSrc);
    m_camSrc = nullptr;
}

// Also starts a stopped camera, as long as its chain exists. The new source is made first, so a
// failure there leaves the running one alone.
void WebRtcPeer::restartCamera(const CaptureSource& source)
{
    if (!m_camHead)
        return;
    GstElement* src = makeVideoSource(source);
    if (m_camSrc) {
        gst_element_set_state(m_camSrc, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(m_pipeline), m_camSrc);
    }
    gst_bin_add(GST_BIN(m_pipeline), src);
    gst_element_link(src, m_camHead);
    gst_element_sync_state_with_parent(src);
    m_camSrc = src;
}

// Runs one webrtcbin action and returns the answered promise, which the caller must unref. The
// reply belongs to the promise and goes with it. A failed action throws, after the promise is
// released.
QCoro::Task<GstPromise*> WebRtcPeer::run(const char* action, GstWebRTCSessionDescription* desc, GstStructure* options)
{
    PromiseAwaiter awaiter{m_relay, m_webrtc, action, desc, options};
    GstPromise* promise = co_await awaiter;
    // The promise is already settled when the coroutine resumes, so this does not block; it tells
    // a reply from an interrupted or expired promise.
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED) {
        gst_promise_unref(promise);
        throw std::runtime_error(std::string("webrtcbin ") + action + " was not answered");
    }
    const GstStructure* reply = gst_promise_get_reply(promise);
    // An answered promise can still report a failure in its error field. An action may also answer
    // with no structure at all, which counts as success.
    if (reply && gst_structure_has_field(reply, "error")) {
        GError* error = nullptr;
        gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
        // The message is copied before the error that owns it is freed.
        std::string text = std::string("webrtcbin ") + action + ": " + (error ? error->message : "failed");
        if (error)
            g_error_free(error);
        gst_promise_unref(promise);
        throw std::runtime_error(text);
    }
    co_return promise;
}

// Creates the offer, makes it the local description and returns its text. Setting it lets ICE
// gathering begin; the candidates found then are reported through localCandidate and are not in
// the text.
QCoro::Task<QString> WebRtcPeer::createOffer()
{
    GstPromise* promise = co_await run("create-offer", nullptr, nullptr);
    GstWebRTCSessionDescription* offer = nullptr;
    // gst_structure_get copies the boxed description, so the promise can go before the offer is
    // used.
    gst_structure_get(gst_promise_get_reply(promise), "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &offer, nullptr);
    gst_promise_unref(promise);
    if (!offer)
        throw std::runtime_error("webrtcbin gave no offer");
    GstPromise* set = co_await run("set-local-description", offer, nullptr);
    gst_promise_unref(set);
    const QString sdp = sdpText(offer);
    gst_webrtc_session_description_free(offer);
    // webrtcbin chooses the mids, so they are read back from the offer's text.
    readLocalMids(sdp);
    co_return sdp;
}

// The description takes over the parsed message, so freeing the one frees both. Candidates are
// added only once the remote description is set, when the media lines they point at are known.
QCoro::Task<> WebRtcPeer::applyAnswer(QString sdp)
{
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message);
    if (!message)
        throw std::runtime_error("the answer is not SDP");
    GstWebRTCSessionDescription* answer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, message);
    GstPromise* set = co_await run("set-remote-description", answer, nullptr);
    gst_promise_unref(set);
    gst_webrtc_session_description_free(answer);
    addRemoteCandidates(sdp);
}

// Sets the remote offer, adds its candidates, creates the answer, makes it local and returns its
// text. The order is fixed, as webrtcbin can answer only an offer it already has. Each wait
// suspends, so other Qt events run in between.
QCoro::Task<QString> WebRtcPeer::answerOffer(QString sdp)
{
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message);
    if (!message)
        throw std::runtime_error("the offer is not SDP");
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->mlineMid.clear();
        for (guint i = 0; i < gst_sdp_message_medias_len(message); ++i) {
            const char* mid = gst_sdp_media_get_attribute_val(gst_sdp_message_get_media(message, i), "mid");
            if (mid)
                m_shared->mlineMid.insert(QString::number(i), QString::fromUtf8(mid));
        }
    }
    GstWebRTCSessionDescription* offer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_OFFER, message);
    GstPromise* set = co_await run("set-remote-description", offer, nullptr);
    gst_promise_unref(set);
    gst_webrtc_session_description_free(offer);
    addRemoteCandidates(sdp);
    GstPromise* created = co_await run("create-answer", nullptr, nullptr);
    GstWebRTCSessionDescription* answer = nullptr;
    gst_structure_get(gst_promise_get_reply(created), "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &answer, nullptr);
    gst_promise_unref(created);
    if (!answer)
        throw std::runtime_error("webrtcbin gave no answer");
    GstPromise* local = co_await run("set-local-description", answer, nullptr);
    gst_promise_unref(local);
    const QString text = sdpText(answer);
    gst_webrtc_session_description_free(answer);
    co_return text;
}

void WebRtcPeer::addRemoteCandidates(const QString& sdp)
{
    // webrtcbin ignores candidates inside a remote description: hand each one over by itself.
    int mline = -1;
    const QStringList lines = sdp.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // SDP lines end in CR LF; the split leaves the CR, which is trimmed here.
        line = line.trimmed();
        // Media lines count from 0, the index webrtcbin expects. Candidates before the first one
        // are skipped, as mline is still -1 there. The cut of two characters turns a=candidate:...
        // into candidate:...
        if (line.startsWith(QLatin1String("m=")))
            ++mline;
        else if (line.startsWith(QLatin1String("a=candidate:")) && mline >= 0)
            g_signal_emit_by_name(m_webrtc, "add-ice-candidate", guint(mline), line.mid(2).toUtf8().constData());
    }
}

// Keeps the first audio and the first video mid; once set, later offers do not replace them. From
// m=audio 9 ... followed by a=mid:audio0, media becomes audio and m_audioMid becomes audio0.
void WebRtcPeer::readLocalMids(const QString& sdp)
{
    QString media;
    for (QString line : sdp.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("m=")))
            media = line.mid(2).section(QLatin1Char(' '), 0, 0);
        else if (line.startsWith(QLatin1String("a=mid:"))) {
            if (media == QLatin1String("audio") && m_audioMid.isEmpty())
                m_audioMid = line.mid(6);
            else if (media == QLatin1String("video") && m_videoMid.isEmpty())
                m_videoMid = line.mid(6);
        }
    }
}

void WebRtcPeer::setTrackVolume(const QString& mid, double volume)
{
    // The volume element accepts 0 to 10, so other values are brought into that range.
    volume = std::clamp(volume, 0.0, 10.0);
    QMutexLocker lock(&m_shared->mutex);
    // A volume for an unknown mid is neither applied nor remembered. remoteTrack is posted after
    // the voice's entry is made, so it can be set from then on.
    if (GstElement* v = m_shared->volumeOfMid.value(mid)) {
        g_object_set(v, "volume", volume, nullptr);
        m_trackVolume.insert(mid, volume);
    }
}

// Runs on the Qt thread, posted by onBusMessage. The element's name tells whose level it is: mic
// is this side's microphone, and dec-N names are looked up for their mid.
void WebRtcPeer::onLevel(const QString& name, double rmsDb, qint64 us)
{
    if (name == QLatin1String("mic")) {
        Q_EMIT localLevel(rmsDb, us);
        return;
    }
    QString mid;
    {
        // The lock covers only the lookup. A slot on remoteLevel may call setTrackVolume, which
        // takes the same mutex.
        QMutexLocker lock(&m_shared->mutex);
        mid = m_shared->midOfName.value(name);
    }
    if (mid.isNull())
        return;
    // The volume scales every sample, so it adds its gain to the level (up to full scale).
    const double volume = m_trackVolume.value(mid, 1.0);
    // At -20 dB a volume of 2.0 adds 6.02 and gives about -14 dB; at -10 dB a volume of 10 would
    // give +10 and is held at 0. A volume of 0 goes straight to -200, as its logarithm is not
    // finite.
    const double output = volume <= 0.0 || rmsDb <= -200.0 ? -200.0 : std::min(0.0, rmsDb + 20.0 * std::log10(volume));
    Q_EMIT remoteLevel(mid, rmsDb, output, us);
}

// Called on a GStreamer thread when webrtcbin gets a pad. It works on GStreamer objects, Shared
// and the relay, and must leave the peer's own members alone.
void WebRtcPeer::onPadAdded(GstElement* webrtc, GstPad* pad, void* ref)
{
    // Pads requested for sending raise this signal too; they are sinks and are skipped.
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    QtRelay& relay = QtRelay::fromRef(ref);
    (void)webrtc;
    // Which stream this is: the transceiver's mid, or the offer's mid at its line.
    QString mid;
    GstWebRTCRTPTransceiver* transceiver = nullptr;
    g_object_get(pad, "transceiver", &transceiver, nullptr);
    if (transceiver) {
        gchar* m = nullptr;
        guint mline = 0;
        g_object_get(transceiver, "mid", &m, "mlineindex", &mline, nullptr);
        mid = m ? QString::fromUtf8(m) : QString();
        g_free(m);
        gst_object_unref(transceiver);
        (void)mline;
    }
    // A pad that has not negotiated yet has no current caps; the query then tells what it can
    // give.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    const QString kind = QString::fromUtf8(gst_structure_get_string(s, "media"));
    gst_caps_unref(caps);

    // The pipeline is reached through the element's parent; everything below is GStreamer only.
    GstElement* pipeline = GST_ELEMENT(gst_element_get_parent(webrtc));
    if (!pipeline)
        return;
    // Brings the elements up to the pipeline's state before the stream's pad is linked, so no
    // packet reaches an element that is not running.
    auto addAndLink = [&](std::initializer_list<GstElement*> chain) {
        for (GstElement* e : chain)
            gst_bin_add(GST_BIN(pipeline), e);
        GstElement* prev = nullptr;
        for (GstElement* e : chain) {
            if (prev)
                gst_element_link(prev, e);
            prev = e;
        }
        for (GstElement* e : chain)
            gst_element_sync_state_with_parent(e);
        GstPad* first = gst_element_get_static_pad(*chain.begin(), "sink");
        gst_pad_link(pad, first);
        gst_object_unref(first);
    };

    auto* shared = static_cast<WebRtcPeer::Shared*>(g_object_get_data(G_OBJECT(webrtc), "kv-shared"));
    if (!shared) {
        gst_object_unref(pipeline);
        return;
    }
    if (kind == QLatin1String("audio")) {
        int n = 0;
        int interval = 50;
        {
            QMutexLocker lock(&shared->mutex);
            n = shared->nextTrack++;
            interval = shared->levelIntervalMs;
        }
        GstElement* depay = gst_element_factory_make("rtpopusdepay", nullptr);
        GstElement* dec = gst_element_factory_make("opusdec", nullptr);
        // Loss concealment: the decoder fills in for a missing packet with sound derived from the
        // earlier ones, so there is no hard gap.
        g_object_set(dec, "plc", TRUE, nullptr);
        // The decoder gives the playout format itself (it decodes to any rate and channel count):
        // no converter or resampler after it.
        GstElement* capsf = gst_element_factory_make("capsfilter", nullptr);
        GstCaps* raw = gst_caps_from_string("audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved");
        g_object_set(capsf, "caps", raw, nullptr);
        gst_caps_unref(raw);
        // One level per voice, before its volume: what it plays at follows from the volume.
        const QByteArray decName = "dec-" + QByteArray::number(n);
        // The bus message carries this name, dec-0 for the first voice, back to onLevel.
        GstElement* decLevel = gst_element_factory_make("level", decName.constData());
        GstElement* volume = gst_element_factory_make("volume", nullptr);
        g_object_set(decLevel, "interval", guint64(interval) * GST_MSECOND, "post-messages", TRUE, nullptr);
        {
            // Entered before the chain runs, so the first level message already finds its mid.
            QMutexLocker lock(&shared->mutex);
            shared->midOfName.insert(QString::fromLatin1(decName), mid);
            shared->volumeOfMid.insert(mid, volume);
        }
        // The voice's chain is linked to the playout before it runs and before the stream enters it.
        gst_bin_add_many(GST_BIN(pipeline), depay, dec, capsf, decLevel, volume, nullptr);
        gst_element_link_many(depay, dec, capsf, decLevel, volume, nullptr);
        linkVoice(*shared, pipeline, volume);
        for (GstElement* e : {volume, decLevel, capsf, dec, depay})
            gst_element_sync_state_with_parent(e);
        GstPad* first = gst_element_get_static_pad(depay, "sink");
        gst_pad_link(pad, first);
        gst_object_unref(first);
    } else if (kind == QLatin1String("video")) {
        GstElement* depay = gst_element_factory_make("rtpvp8depay", nullptr);
        GstElement* dec = gst_element_factory_make("vp8dec", nullptr);
        GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
        GstElement* capsf = gst_element_factory_make("capsfilter", nullptr);
        // On a little-endian machine BGRx has the byte order of QImage's RGB32, so frames need no
        // further conversion.
        GstCaps* bgrx = gst_caps_from_string("video/x-raw,format=BGRx");
        g_object_set(capsf, "caps", bgrx, nullptr);
        gst_caps_unref(bgrx);
        GstElement* sink = gst_element_factory_make("appsink", nullptr);
        // Keeps one frame, replaces it if it was not taken in time, and does not wait for the
        // clock: a slow reader costs frames, not delay.
        g_object_set(sink, "sync", FALSE, "max-buffers", 1, "drop", TRUE, nullptr);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* appsink, gpointer data) -> GstFlowReturn {
            auto* target = static_cast<FrameTarget*>(data);
            GstSample* sample = gst_app_sink_pull_sample(appsink);
            if (!sample)
                return GST_FLOW_OK;
            GstVideoInfo info;
            // The buffer and the caps are borrowed from the sample, so the sample is released
            // last.
            GstBuffer* buffer = gst_sample_get_buffer(sample);
            GstMapInfo map;
            if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
                gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                // The QImage only wraps the mapped memory, so the copy must be made before the
                // unmap. The stride is passed because rows may be padded.
                QImage frame = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                                      GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_RGB32)
                                   .copy();
                gst_buffer_unmap(buffer, &map);
                target->relay->post([mid = target->mid, frame = std::move(frame)](QObject* peer) {
                    Q_EMIT static_cast<WebRtcPeer*>(peer)->videoFrame(mid, frame);
                });
            }
            gst_sample_unref(sample);
            return GST_FLOW_OK;
        };
        // The callbacks get their own share of the relay, as the sink may outlive the signal
        // connection that owns ref. The deleter runs when the sink drops its callbacks.
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new FrameTarget{*static_cast<std::shared_ptr<QtRelay>*>(ref), mid},
                                   [](gpointer d) { delete static_cast<FrameTarget*>(d); });
        addAndLink({depay, dec, convert, capsf, sink});
    }
    gst_object_unref(pipeline);
    // Announced last, once the decoding chain is in place. A stream without a media kind is not
    // announced.
    if (!kind.isEmpty())
        relay.post([mid, kind](QObject* peer) { Q_EMIT static_cast<WebRtcPeer*>(peer)->remoteTrack(mid, kind); });
}

namespace {

// Moves the voice linked straight to the playout head behind the new mixer, between two of its
// buffers; whoever asked waits until it is done.
struct VoiceMove {
    GstElement* mixer = nullptr;
    GstElement* head = nullptr;
    std::mutex mutex;
    std::condition_variable moved;
    // Tells the waiting thread that the move is over, and a repeated probe call that there is
    // nothing left to do.
    bool done = false;
};

// An idle probe runs while no buffer is passing the pad, either at once on the thread that adds it
// or later on the voice's own. It takes the move's mutex and not Shared's, which linkVoice holds
// while it waits.
GstPadProbeReturn moveVoiceIntoMixer(GstPad* voiceOut, GstPadProbeInfo*, gpointer data)
{
    auto& move = **static_cast<std::shared_ptr<VoiceMove>*>(data);
    {
        std::lock_guard lock(move.mutex);
        if (move.done)
            return GST_PAD_PROBE_REMOVE;
        GstPad* headIn = gst_element_get_static_pad(move.head, "sink");
        GstPad* mixerOut = gst_element_get_static_pad(move.mixer, "src");
        GstPad* mixerIn = gst_element_request_pad_simple(move.mixer, "sink_%u");
        // A pad has one peer at a time, so the voice must leave the head before the mixer can take
        // its place.
        gst_pad_unlink(voiceOut, headIn);
        if (gst_pad_link(mixerOut, headIn) != GST_PAD_LINK_OK || gst_pad_link(voiceOut, mixerIn) != GST_PAD_LINK_OK)
            qCWarning(lcMedia) << "[media] the mixer did not link into the playout";
        gst_object_unref(mixerIn);
        gst_object_unref(mixerOut);
        gst_object_unref(headIn);
        // Set even when a link failed, which is logged, so that the waiting thread goes on at
        // once.
        move.done = true;
    }
    move.moved.notify_all();
    return GST_PAD_PROBE_REMOVE;
}

}  // namespace

// Joins a voice to the playout in one of three ways: into a fakesink when there is no playout,
// straight to the head for the first voice, and through the mixer from the second on. The mutex is
// held throughout, so two voices arriving together cannot both take the head.
void WebRtcPeer::linkVoice(Shared& shared, GstElement* pipeline, GstElement* volume)
{
    GstPad* out = gst_element_get_static_pad(volume, "src");
    QMutexLocker lock(&shared.mutex);
    if (!shared.playoutHead) {
        // A side without playout: the stream ends here.
        GstElement* tail = gst_element_factory_make("fakesink", nullptr);
        // Without a sink at the end, the voice's buffers would fail as not linked.
        g_object_set(tail, "sync", FALSE, "async", FALSE, nullptr);
        gst_bin_add(GST_BIN(pipeline), tail);
        gst_element_link(volume, tail);
        gst_element_sync_state_with_parent(tail);
    } else if (!shared.mixer && !shared.soleVoice) {
        GstPad* headIn = gst_element_get_static_pad(shared.playoutHead, "sink");
        gst_pad_link(out, headIn);
        gst_object_unref(headIn);
        shared.soleVoice = volume;
    } else {
        if (!shared.mixer) {
            GstElement* mixer = gst_element_factory_make("audiomixer", "mixer");
            gst_bin_add(GST_BIN(pipeline), mixer);
            // Running without inputs, it waits for its first.
            gst_element_sync_state_with_parent(mixer);
            // Shared with the probe, because the wait below can end while the probe is still
            // pending, and it must then still find its data.
            auto move = std::make_shared<VoiceMove>();
            move->mixer = mixer;
            move->head = shared.playoutHead;
            GstPad* soleOut = gst_element_get_static_pad(shared.soleVoice, "src");
            // The move's mutex must not be held here: on an idle pad the probe runs inside this
            // call and takes it itself.
            gst_pad_add_probe(soleOut, GST_PAD_PROBE_TYPE_IDLE, &moveVoiceIntoMixer, new std::shared_ptr<VoiceMove>(move),
                              [](gpointer d) { delete static_cast<std::shared_ptr<VoiceMove>*>(d); });
            gst_object_unref(soleOut);
            // The sole voice is idle but for the moment one of its buffers takes to play.
            std::unique_lock wait(move->mutex);
            // The condition is tested before waiting, so a probe that already ran costs no time.
            // After 2 s the new voice goes on to the mixer all the same.
            if (!move->moved.wait_for(wait, std::chrono::seconds(2), [&] { return move->done; }))
                qCWarning(lcMedia) << "[media] the first voice did not reach the mixer in time";
            shared.mixer = mixer;
            shared.soleVoice = nullptr;
        }
        GstPad* in = gst_element_request_pad_simple(shared.mixer, "sink_%u");
        gst_pad_link(out, in);
        gst_object_unref(in);
    }
    gst_object_unref(out);
}

void WebRtcPeer::onHandoff(GstElement*, GstBuffer* buffer, GstPad*, void* ref)
{
    // The sink renders S16 mono (the playout caps); called after it waited for the buffer's time.
    const qint64 us = g_get_monotonic_time();
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    int peak = 0;
    const auto* samples = reinterpret_cast<const gint16*>(map.data);
    // A sample has two bytes, hence half the size. It is widened to int because the magnitude of
    // -32768 does not fit in 16 bits.
    for (gsize i = 0; i < map.size / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    gst_buffer_unmap(buffer, &map);
    // Measured against full scale: a peak of 16384 gives 20 * log10(0.5), about -6 dB. A buffer of
    // zeros gives -200, since its logarithm is not finite.
    const double db = peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0;
    QtRelay::fromRef(ref).post([db, us](QObject* peer) { Q_EMIT static_cast<WebRtcPeer*>(peer)->playoutPeak(db, us); });
}

void WebRtcPeer::onIceCandidate(GstElement*, guint mline, gchar* candidate, void* ref)
{
    // The text is copied into the lambda, as candidate belongs to the signal and may be gone when
    // the lambda runs.
    QtRelay::fromRef(ref).post([mline, text = QString::fromUtf8(candidate)](QObject* peer) {
        Q_EMIT static_cast<WebRtcPeer*>(peer)->localCandidate(int(mline), text);
    });
}

void WebRtcPeer::onGatheringState(GstElement* webrtc, GParamSpec*, void* ref)
{
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    // The notification says only that the state changed, so it is read here, and only completion
    // is passed on.
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    if (state == GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE)
        QtRelay::fromRef(ref).post([](QObject* peer) { Q_EMIT static_cast<WebRtcPeer*>(peer)->gatheringComplete(); });
}

// Runs on the thread that posted the message, often a streaming one, so it takes what it needs
// from the message and leaves the rest to the Qt thread.
GstBusSyncReply WebRtcPeer::onBusMessage(GstBus*, GstMessage* message, void* ref)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ELEMENT: {
        const GstStructure* s = gst_message_get_structure(message);
        if (s && gst_structure_has_name(s, "level")) {
            // The time is read here and not in the posted lambda, so waiting in the Qt queue does
            // not shift it.
            const qint64 us = g_get_monotonic_time();
            const double rms = firstChannel(s, "rms");
            gchar* name = gst_object_get_name(GST_MESSAGE_SRC(message));
            QtRelay::fromRef(ref).post([n = QString::fromUtf8(name), rms, us](QObject* peer) {
                static_cast<WebRtcPeer*>(peer)->onLevel(n, rms, us);
            });
            g_free(name);
        }
        break;
    }
    // Recalculating concerns the whole pipeline, so it is posted and does not run inside the
    // thread that raised the message.
    case GST_MESSAGE_LATENCY:
        // A stream joined or its jitter buffer changed: the sinks must wait for the new total.
        QtRelay::fromRef(ref).post([](QObject* peer) {
            gst_bin_recalculate_latency(GST_BIN(static_cast<WebRtcPeer*>(peer)->m_pipeline));
        });
        break;
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gchar* debug = nullptr;
        // Both results are copies to free here. The debug text goes only to the log; failed
        // carries the plain message.
        gst_message_parse_error(message, &error, &debug);
        const QString text = QString::fromUtf8(error ? error->message : "unknown");
        qCWarning(lcMedia).noquote() << "[media] pipeline error:" << text << QString::fromUtf8(debug ? debug : "");
        QtRelay::fromRef(ref).post([text](QObject* peer) { Q_EMIT static_cast<WebRtcPeer*>(peer)->failed(text); });
        if (error)
            g_error_free(error);
        g_free(debug);
        break;
    }
    default:
        break;
    }
    return GST_BUS_DROP;
}

}  // namespace kv::room::sfu::media
