/*
 * Plays one local or packaged H.264 clip through a GStreamer pipeline and hands its pictures to
 * the UI thread as QImages. open() builds the pipeline, pauses it and waits until the first
 * picture is ready or something fails; play() then sets it running. GStreamer's threads touch only
 * the shared Pipeline struct and report through the relay, which leads to deliverFrame() and
 * handleBus(). Listeners hear of the opening, a new picture size and the end. A player takes one
 * source in its life, and teardown() must bring the pipeline to NULL before the struct is freed.
 */
#include "cosmetics/effects/EffectVideoPlayer.h"

#include "room/sfu/media/QtRelay.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcEffectVideo, "kv.effects.video")

namespace kv::cosmetics {

using room::sfu::media::QtRelay;

namespace {
// Starts at 1 so that 0 can mean "nothing to report" in the bus handler.
enum BusKind : int { busError = 1, busEos, busAsyncDone, busNoVideo };

void ensureGStreamer()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // gst_init runs a single time.
    static const bool ready = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)ready;
}
}  // namespace

// Shared with GStreamer's threads; the UI thread owns it and frees it after the pipeline is NULL.
struct EffectVideoPlayer::Pipeline {
    GstElement* pipeline = nullptr;
    std::shared_ptr<QtRelay> relay;
    // Copied from the settings so that the pad callback, which runs on a streaming thread, need
    // not read the player.
    QString audioSink;
    // Written on a streaming thread when the branch is linked and read on the UI thread, hence
    // atomic.
    std::atomic<bool> videoLinked{false};
    std::atomic<bool> audioLinked{false};
    // True from the moment a picture is posted until deliverFrame() picks it up.
    std::atomic<bool> framePosted{false};
    std::mutex mutex;
    GstElement* volume = nullptr;  // borrowed, under mutex
    bool muted = false;            // under mutex
    QImage latest;                 // under mutex
    // Deletes its file when destroyed, so it has to live as long as the pipeline that reads it.
    std::unique_ptr<QTemporaryFile> assetCopy;
};

namespace {
GstElement* make(const char* factory)
{
    GstElement* e = gst_element_factory_make(factory, nullptr);
    if (!e)
        qCWarning(lcEffectVideo).noquote() << "GStreamer element missing:" << factory;
    return e;
}

// Adds the elements, links them in order and brings them to the pipeline's state; false (and
// nothing added) when one is missing.
bool addChain(GstElement* pipeline, std::initializer_list<GstElement*> chain)
{
    for (GstElement* e : chain)
        if (!e) {
            // The elements that were made belong to no bin yet, so they are released here by hand.
            for (GstElement* o : chain)
                if (o)
                    gst_object_unref(o);
            return false;
        }
    for (GstElement* e : chain)
        gst_bin_add(GST_BIN(pipeline), e);
    GstElement* prev = nullptr;
    for (GstElement* e : chain) {
        if (prev && !gst_element_link(prev, e))
            return false;
        prev = e;
    }
    // The pipeline has already left NULL when pads appear, while new elements start in NULL and
    // would not accept data.
    for (GstElement* e : chain)
        gst_element_sync_state_with_parent(e);
    return true;
}

// Runs on a streaming thread, for the paused first picture as well as for running ones. It returns
// OK even when no picture could be taken, so one bad sample does not stop the stream.
GstFlowReturn takeSample(GstAppSink* appsink, bool preroll, gpointer d)
{
    auto* pp = static_cast<EffectVideoPlayer::Pipeline*>(d);
    GstSample* sample = preroll ? gst_app_sink_pull_preroll(appsink) : gst_app_sink_pull_sample(appsink);
    if (!sample)
        return GST_FLOW_OK;
    GstVideoInfo vi;
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_video_info_from_caps(&vi, gst_sample_get_caps(sample)) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // The QImage only wraps the mapped buffer, so copy() must come before the unmap. The
        // stride is passed because rows may be padded beyond width * 4.
        QImage frame = QImage(map.data, GST_VIDEO_INFO_WIDTH(&vi), GST_VIDEO_INFO_HEIGHT(&vi),
                              GST_VIDEO_INFO_PLANE_STRIDE(&vi, 0), QImage::Format_RGB32)
                           .copy();
        gst_buffer_unmap(buffer, &map);
        {
            std::lock_guard lock(pp->mutex);
            pp->latest = std::move(frame);
        }
        // One post at a time: a slow UI thread sees the newest frame.
        if (!pp->framePosted.exchange(true))
            pp->relay->post([](QObject* o) { static_cast<EffectVideoPlayer*>(o)->deliverFrame(); });
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

bool linkPad(GstPad* pad, GstElement* head)
{
    // gst_element_get_static_pad returns a reference of its own, released below whether or not the
    // link worked.
    GstPad* sink = gst_element_get_static_pad(head, "sink");
    const bool ok = gst_pad_link(pad, sink) == GST_PAD_LINK_OK;
    gst_object_unref(sink);
    return ok;
}
}  // namespace

EffectVideoPlayer::EffectVideoPlayer(Settings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_relay(std::make_shared<QtRelay>(this))
{
    ensureGStreamer();
    m_openTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, [this] { fail(QStringLiteral("open timed out")); });
}

// After dispose() the pipeline is already gone and teardown() stops at its null check.
EffectVideoPlayer::~EffectVideoPlayer() { teardown(); }

// Each call makes a new player, since one player cannot open a second source.
EffectPlayerFactory EffectVideoPlayer::factory(Settings settings)
{
    return [settings] { return std::make_unique<EffectVideoPlayer>(settings); };
}

// "fx/a.mp4" becomes ":/fx/a.mp4", while "fx/../a.mp4", "/a.mp4" and "c:a.mp4" are refused. Only
// whole parts are compared with the dots, so "a..b.mp4" passes.
std::optional<QString> EffectVideoPlayer::assetResource(const QString& assetPath)
{
    if (assetPath.isEmpty() || assetPath.startsWith(u'/') || assetPath.contains(u'\\') || assetPath.contains(u':'))
        return std::nullopt;
    for (const QString& part : assetPath.split(u'/'))
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return std::nullopt;
    return QStringLiteral(":/") + assetPath;
}

// m_pipe is assigned at the very end, so a refused path or a missing file throws with the player
// still unused. When a source holds both a file and an asset path, the file wins.
void EffectVideoPlayer::build(const EffectVideoSource& source)
{
    auto pipe = std::make_unique<Pipeline>();
    pipe->relay = m_relay;
    pipe->audioSink = m_settings.audioSink;
    pipe->muted = m_muted;
    QString path;
    if (source.file) {
        path = *source.file;
    } else if (source.assetPath) {
        const auto resource = assetResource(*source.assetPath);
        if (!resource)
            throw std::runtime_error("effect video: refused asset path");
        QFile asset(*resource);
        if (!asset.open(QIODevice::ReadOnly))
            throw std::runtime_error("effect video: no such asset");
        // The pipeline reads files only; a packaged clip is copied out once per player.
        pipe->assetCopy = std::make_unique<QTemporaryFile>();
        // The size check catches a short write, and flush() puts the bytes on disk before
        // GStreamer opens the file by name.
        if (!pipe->assetCopy->open() || pipe->assetCopy->write(asset.readAll()) != asset.size() ||
            !pipe->assetCopy->flush())
            throw std::runtime_error("effect video: asset could not be copied");
        path = pipe->assetCopy->fileName();
    } else {
        throw std::runtime_error("effect video: no source");
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        throw std::runtime_error("effect video: no such file");

    pipe->pipeline = gst_pipeline_new(nullptr);
    GstElement* src = make("filesrc");
    GstElement* demux = make("qtdemux");
    if (!src || !demux)
        throw std::runtime_error("effect video: GStreamer elements missing");
    g_object_set(src, "location", QFile::encodeName(info.absoluteFilePath()).constData(), nullptr);
    gst_bin_add_many(GST_BIN(pipe->pipeline), src, demux, nullptr);
    // The demuxer has no output pads until it has read the file's header, so the decoding branches
    // are attached later in "pad-added".
    gst_element_link(src, demux);

    // Moving the unique_ptr into m_pipe does not move the struct, so this pointer stays good in
    // the callbacks until teardown() resets it.
    Pipeline* raw = pipe.get();
    g_signal_connect(demux, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
                         auto* p = static_cast<Pipeline*>(data);
                         // A fresh pad may not have fixed caps yet; the query then tells what it
                         // can carry.
                         GstCaps* caps = gst_pad_get_current_caps(pad);
                         if (!caps)
                             caps = gst_pad_query_caps(pad, nullptr);
                         // The name belongs to the caps, so it is copied before they are released.
                         const QByteArray name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
                         gst_caps_unref(caps);
                         // The first H.264 track wins; a second one finds the flag set and stays
                         // unlinked.
                         if (name == "video/x-h264" && !p->videoLinked) {
                             GstElement* queue = make("queue");
                             GstElement* parse = make("h264parse");
                             GstElement* dec = make("avdec_h264");
                             GstElement* convert = make("videoconvert");
                             GstElement* filter = make("capsfilter");
                             GstElement* sink = make("appsink");
                             if (filter) {
                                 // Forces the byte order that takeSample() wraps as Format_RGB32.
                                 GstCaps* bgrx = gst_caps_from_string("video/x-raw,format=BGRx");
                                 g_object_set(filter, "caps", bgrx, nullptr);
                                 gst_caps_unref(bgrx);
                             }
                             if (sink) {
                                 // sync shows pictures at their own time; with at most 2 queued
                                 // and drop set, a late reader loses old pictures instead of
                                 // blocking the decoder.
                                 g_object_set(sink, "sync", TRUE, "max-buffers", 2, "drop", TRUE, nullptr);
                                 GstAppSinkCallbacks callbacks{};
                                 callbacks.new_preroll = [](GstAppSink* s, gpointer d) { return takeSample(s, true, d); };
                                 callbacks.new_sample = [](GstAppSink* s, gpointer d) { return takeSample(s, false, d); };
                                 gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, p, nullptr);
                             }
                             // The flag is set only when the whole branch is in and linked, so a
                             // missing decoder ends the opening like a clip without H.264 video.
                             if (addChain(p->pipeline, {queue, parse, dec, convert, filter, sink}) &&
                                 linkPad(pad, queue))
                                 p->videoLinked = true;
                         } else if (name == "audio/mpeg" && !p->audioLinked) {
                             GstElement* queue = make("queue");
                             GstElement* parse = make("aacparse");
                             GstElement* dec = make("avdec_aac");
                             GstElement* convert = make("audioconvert");
                             GstElement* resample = make("audioresample");
                             GstElement* volume = make("volume");
                             GstElement* sink = gst_element_factory_make(p->audioSink.toUtf8().constData(), nullptr);
                             // Without the wanted sink the sound is swallowed by a fakesink, and
                             // the clip still plays.
                             if (!sink)
                                 sink = make("fakesink");
                             {
                                 // setMuted() writes this flag from the UI thread. Setting the
                                 // volume before the branch is linked lets a muted clip start
                                 // silent.
                                 std::lock_guard lock(p->mutex);
                                 if (volume)
                                     g_object_set(volume, "volume", p->muted ? 0.0 : 1.0, nullptr);
                             }
                             if (addChain(p->pipeline, {queue, parse, dec, convert, resample, volume, sink}) &&
                                 linkPad(pad, queue)) {
                                 p->audioLinked = true;
                                 std::lock_guard lock(p->mutex);
                                 // Published once the bin owns the element, so setMuted() never
                                 // sees one that was not added.
                                 p->volume = volume;
                             }
                         }
                         // Any other stream stays unlinked and is ignored.
                     }),
                     raw);
    g_signal_connect(demux, "no-more-pads", G_CALLBACK(+[](GstElement*, gpointer data) {
                         auto* p = static_cast<Pipeline*>(data);
                         // Lets a clip with sound alone fail as soon as its streams are known,
                         // without waiting for the time limit.
                         if (!p->videoLinked)
                             p->relay->post([](QObject* o) {
                                 static_cast<EffectVideoPlayer*>(o)->handleBus(busNoVideo, QStringLiteral("no H.264 video"));
                             });
                     }),
                     raw);

    GstBus* bus = gst_element_get_bus(pipe->pipeline);
    // The handler runs on whichever thread posts the message. Nothing here reads the bus queue, so
    // messages are dropped after the interesting ones have been passed on as a kind and a text.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto* p = static_cast<Pipeline*>(data);
            int kind = 0;
            QString text;
            switch (GST_MESSAGE_TYPE(message)) {
            case GST_MESSAGE_ERROR: {
                GError* error = nullptr;
                gst_message_parse_error(message, &error, nullptr);
                text = QString::fromUtf8(error ? error->message : "error");
                if (error)
                    g_error_free(error);
                kind = busError;
                break;
            }
            case GST_MESSAGE_EOS:
                kind = busEos;
                break;
            case GST_MESSAGE_ASYNC_DONE:
                // Only the pipeline's own message means that every sink is ready.
                if (GST_MESSAGE_SRC(message) == GST_OBJECT(p->pipeline))
                    kind = busAsyncDone;
                break;
            default:
                break;
            }
            if (kind)
                p->relay->post([kind, text](QObject* o) { static_cast<EffectVideoPlayer*>(o)->handleBus(kind, text); });
            return GST_BUS_DROP;
        },
        raw, nullptr);
    gst_object_unref(bus);
    m_pipe = std::move(pipe);
}

QCoro::Task<> EffectVideoPlayer::open(EffectVideoSource source)
{
    if (m_disposed || m_pipe)
        throw std::runtime_error("effect video: player already used");
    build(source);
    // Set before the state change, because handleBus() ignores the ready report unless an opening
    // is in progress.
    m_opening = true;
    if (gst_element_set_state(m_pipe->pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        m_opening = false;
        m_error = QStringLiteral("could not start");
        throw std::runtime_error("effect video: could not start");
    }
    // Covers a pipeline that reports neither success nor an error.
    m_openTimer.start(m_settings.openLimit);
    const auto [ok, error] = co_await qCoro(this, &EffectVideoPlayer::openEnded);
    // dispose() also ends the wait; this check comes first so that no listener or state is touched
    // on a disposed player.
    if (m_disposed)
        throw std::runtime_error("effect video: disposed while opening");
    if (!ok)
        throw std::runtime_error("effect video: " + error.toStdString());
    m_opened = true;
    m_listeners.notify();
}

// Needs an open() that has completed, and throws otherwise. Listeners are not told about the
// start.
void EffectVideoPlayer::play()
{
    if (!m_pipe || !m_opened || m_disposed)
        throw std::runtime_error("effect video: not open");
    if (gst_element_set_state(m_pipe->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        throw std::runtime_error("effect video: could not play");
    m_playing = true;
}

// Works at any stage: before open() the wish waits in m_muted for build(), before the sound branch
// exists it waits in the pipeline's flag, and after that it reaches the volume element directly.
void EffectVideoPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (!m_pipe)
        return;
    std::lock_guard lock(m_pipe->mutex);
    m_pipe->muted = muted;
    if (m_pipe->volume)
        g_object_set(m_pipe->volume, "volume", muted ? 0.0 : 1.0, nullptr);
}

void EffectVideoPlayer::setLooping() { m_looping = true; }

// Gives 0 while the length is unknown. Nanoseconds are cut to whole milliseconds: 3400900000
// becomes 3400.
std::chrono::milliseconds EffectVideoPlayer::duration() const
{
    gint64 ns = 0;
    if (!m_pipe || !gst_element_query_duration(m_pipe->pipeline, GST_FORMAT_TIME, &ns) || ns < 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(ns / GST_MSECOND);
}

void EffectVideoPlayer::deliverFrame()
{
    if (!m_pipe || m_disposed)
        return;
    // Cleared before the picture is copied: one stored in between posts again. Cleared afterwards,
    // a picture arriving between copy and clear would have no post and stay unseen.
    m_pipe->framePosted = false;
    {
        std::lock_guard lock(m_pipe->mutex);
        m_frame = m_pipe->latest;
    }
    // Listeners hear of a changed size, not of every picture. The paused first picture can bring
    // this about before open() has returned.
    if (m_frame.width() > 0 && m_frame.height() > 0 && QSizeF(m_frame.size()) != m_videoSize) {
        m_videoSize = QSizeF(m_frame.size());
        m_listeners.notify();
    }
    // Checked after the listeners, since one of them may have called dispose(), which empties the
    // callback.
    if (m_onFrame)
        m_onFrame();
}

void EffectVideoPlayer::endOpen(bool ok, const QString& error)
{
    // Told once: the waiting open resumes on the first report only.
    m_opening = false;
    m_openTimer.stop();
    Q_EMIT openEnded(ok, error);
}

// A failure while opening becomes the exception thrown by open(). A later one counts as the end of
// the clip, so whoever waits for completion is released; repeated errors are told once.
void EffectVideoPlayer::fail(const QString& text)
{
    m_error = text;
    if (m_opening) {
        endOpen(false, text);
        return;
    }
    if (m_completed)
        return;
    qCWarning(lcEffectVideo).noquote() << "effect video stopped:" << text;
    m_playing = false;
    m_completed = true;
    m_listeners.notify();
}

void EffectVideoPlayer::handleBus(int type, const QString& text)
{
    // A report posted before dispose() may still arrive after it.
    if (!m_pipe || m_disposed)
        return;
    switch (type) {
    case busError:
    case busNoVideo:
        fail(text);
        return;
    case busAsyncDone:
        // The seek of a looping clip also ends in this report; with no opening in progress it is
        // ignored.
        if (m_opening) {
            if (!m_pipe->videoLinked)
                fail(QStringLiteral("no H.264 video"));
            else
                endOpen(true, {});
        }
        return;
    case busEos:
        if (m_looping) {
            // The flush clears the end-of-stream state so that data flows again. A looping clip
            // therefore does not complete, and its listeners hear nothing at the turn.
            gst_element_seek_simple(m_pipe->pipeline, GST_FORMAT_TIME,
                                    GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
            return;
        }
        if (m_opening) {
            fail(QStringLiteral("ended before a picture"));
            return;
        }
        m_playing = false;
        // An earlier failure may already have reported the end.
        if (!m_completed) {
            m_completed = true;
            m_listeners.notify();
        }
        return;
    default:
        return;
    }
}

void EffectVideoPlayer::dispose()
{
    if (m_disposed)
        return;
    // Set first and the listeners cleared next, because ending the wait below can resume open(),
    // which must find the player disposed.
    m_disposed = true;
    m_listeners.clear();
    m_onFrame = nullptr;
    m_playing = false;
    if (m_opening)
        endOpen(false, QStringLiteral("disposed"));
    teardown();
}

void EffectVideoPlayer::teardown()
{
    // Detached first, as the streaming threads can go on posting until the pipeline has reached
    // NULL.
    m_relay->detach();
    if (!m_pipe)
        return;
    if (m_pipe->pipeline) {
        // NULL joins the streaming threads, so nothing touches the shared part afterwards.
        gst_element_set_state(m_pipe->pipeline, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(m_pipe->pipeline);
        // The handler holds the raw struct pointer, so it comes off before that memory is freed.
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(m_pipe->pipeline);
    }
    // Last, because it also deletes the temporary clip that the pipeline was reading.
    m_pipe.reset();
}

}  // namespace kv::cosmetics
