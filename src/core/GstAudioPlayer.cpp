/*
 * Plays one audio stream through a GStreamer playbin and turns the pipeline's callbacks into Qt
 * state and signals. Sources over http or https are first downloaded into memory; bytes are fed to
 * the pipeline through an appsrc, other addresses go to playbin directly. GStreamer's threads
 * touch only the shared Stream, and its bus messages are queued to the player's thread, where
 * onBus updates the state. Each source gets a generation number, by which late messages and
 * overtaken loads are recognised. A source has to finish loading before resume can play it.
 */
#include "core/GstAudioPlayer.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include "core/async/SignalWait.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcAudio, "kv.audio")

namespace kv::core {

namespace {

// Numbering starts at 1 because the bus handler uses 0 for a message that is not passed on.
enum BusKind : int { busError = 1, busEos, busAsyncDone, busDuration, busPlaying, busPaused };

// playbin's GST_PLAY_FLAG_AUDIO | GST_PLAY_FLAG_SOFT_VOLUME: no video or subtitle branch.
constexpr guint kAudioOnlyFlags = 0x02 | 0x10;
// The amount handed over when appsrc gives no size hint.
constexpr gsize kChunk = 64 * 1024;

// The static is set once, under the language's own initialisation lock. A failed start is
// remembered too, so each later call throws again without a new attempt.
void ensureGStreamer()
{
    static const bool ready = [] {
        GError* error = nullptr;
        const bool ok = gst_init_check(nullptr, nullptr, &error);
        if (error)
            g_error_free(error);
        return ok;
    }();
    if (!ready)
        throw std::runtime_error("audio: GStreamer could not start");
}

// Sinks differ in their properties, so callers ask first before setting one that this sink may
// lack.
bool hasProperty(gpointer object, const char* name)
{
    return g_object_class_find_property(G_OBJECT_GET_CLASS(object), name) != nullptr;
}

}  // namespace

// Shared with GStreamer's threads; the UI thread owns it and frees it once the pipeline is NULL.
struct GstAudioPlayer::Stream {
    // Holds a reference of its own, taken in ensureStream and given back in teardown.
    GstElement* playbin = nullptr;
    std::mutex mutex;
    QObject* target = nullptr;  // under mutex; none once detached
    std::atomic<quint64> generation{0};
    QByteArray bytes;           // under mutex: the in-memory source
    qint64 offset = 0;          // under mutex
    QString mediaRole;          // under mutex

    template <class F>
    void post(F&& f)
    {
        // The target is read and the call queued under one lock, so teardown cannot detach the
        // player in between. The function then runs in the target's thread from its event loop,
        // and Qt drops it if the target is destroyed before that.
        std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(
                target, [target = target, f = std::forward<F>(f)]() mutable { f(target); }, Qt::QueuedConnection);
    }

    void applyRole(GstElement* element)
    {
        if (!hasProperty(element, "stream-properties"))
            return;
        QString role;
        {
            // The role is copied out and the lock released before the element is called, so no
            // GStreamer code runs while the mutex is held.
            std::lock_guard lock(mutex);
            role = mediaRole;
        }
        if (role.isEmpty())
            return;
        GstStructure* props = gst_structure_new("props", "media.role", G_TYPE_STRING, role.toUtf8().constData(), nullptr);
        g_object_set(element, "stream-properties", props, nullptr);
        // Setting the property stored a copy, so the local structure is still ours to free.
        gst_structure_free(props);
    }
};

GstAudioPlayer::GstAudioPlayer(QObject* parent) : GstAudioPlayer(Options{}, parent) {}

GstAudioPlayer::GstAudioPlayer(Options options, QObject* parent) : AudioPlayer(parent), m_options(std::move(options)) {}

GstAudioPlayer::~GstAudioPlayer() { teardown(); }

// Builds the pipeline on first need and returns at once afterwards, so a player that is never used
// costs no GStreamer objects. It throws once the player is disposed.
void GstAudioPlayer::ensureStream()
{
    if (m_disposed)
        throw std::runtime_error("audio: player disposed");
    if (m_stream)
        return;
    ensureGStreamer();
    auto stream = std::make_shared<Stream>();
    stream->target = this;
    stream->playbin = gst_element_factory_make("playbin", nullptr);
    if (!stream->playbin)
        throw std::runtime_error("audio: playbin missing (gstreamer1.0-plugins-base)");
    // Turns the factory's floating reference into an owned one, which the failure path below and
    // teardown release.
    gst_object_ref_sink(stream->playbin);
    GstElement* sink = gst_element_factory_make(m_options.sinkElement.constData(), nullptr);
    if (!sink) {
        gst_object_unref(stream->playbin);
        throw std::runtime_error("audio: output element missing: " + m_options.sinkElement.toStdString());
    }
    // A silent sink would otherwise run through a song at once.
    if (hasProperty(sink, "sync"))
        g_object_set(sink, "sync", m_options.keepTime ? TRUE : FALSE, nullptr);
    // The playbin takes over the sink here, so it needs no release of its own. The flags leave
    // only audio and software volume switched on.
    g_object_set(stream->playbin, "audio-sink", sink, "flags", kAudioOnlyFlags, nullptr);
    Stream* raw = stream.get();
    {
        std::lock_guard lock(raw->mutex);
        // A context set before the pipeline existed was kept in m_context and reaches the stream
        // here.
        raw->mediaRole = m_context ? m_context->mediaRole : QString();
    }
    // Called after the block above has released the mutex: applyRole locks it again, and a
    // std::mutex is not recursive.
    raw->applyRole(sink);
    // The system's output picks its real sink later: it gets the role as it is added.
    g_signal_connect(stream->playbin, "deep-element-added",
                     G_CALLBACK(+[](GstBin*, GstBin*, GstElement* element, gpointer data) {
                         static_cast<Stream*>(data)->applyRole(element);
                     }),
                     raw);
    g_signal_connect(stream->playbin, "source-setup", G_CALLBACK(+[](GstElement*, GstElement* source, gpointer data) {
                         // Only in-memory sources arrive as an appsrc; for the others playbin's
                         // own source element needs no setup here.
                         if (!GST_IS_APP_SRC(source))
                             return;
                         auto* s = static_cast<Stream*>(data);
                         qint64 size = 0;
                         {
                             std::lock_guard lock(s->mutex);
                             size = s->bytes.size();
                             // Each new source element starts reading from the first byte.
                             s->offset = 0;
                         }
                         // Random access in bytes lets the pipeline jump to any offset through
                         // seek_data, and the known size tells it where the data ends.
                         g_object_set(source, "stream-type", GST_APP_STREAM_TYPE_RANDOM_ACCESS, "format", GST_FORMAT_BYTES,
                                      "size", gint64(size), nullptr);
                         GstAppSrcCallbacks callbacks{};
                         // Runs on a streaming thread whenever appsrc wants data. With 100,000
                         // bytes and no size hint it pushes 65,536, then 34,464, and on the next
                         // request signals the end of the stream.
                         callbacks.need_data = [](GstAppSrc* src, guint length, gpointer d) {
                             auto* st = static_cast<Stream*>(d);
                             std::lock_guard lock(st->mutex);
                             if (st->offset >= st->bytes.size()) {
                                 gst_app_src_end_of_stream(src);
                                 return;
                             }
                             // The hint is capped by what is left, so the copy below stays within
                             // the array.
                             const gsize n = std::min<gsize>(length ? length : kChunk, gsize(st->bytes.size() - st->offset));
                             GstBuffer* buffer = gst_buffer_new_allocate(nullptr, n, nullptr);
                             gst_buffer_fill(buffer, 0, st->bytes.constData() + st->offset, n);
                             GST_BUFFER_OFFSET(buffer) = guint64(st->offset);
                             st->offset += qint64(n);
                             // appsrc takes ownership of the buffer, so it is not released here.
                             gst_app_src_push_buffer(src, buffer);
                         };
                         callbacks.seek_data = [](GstAppSrc*, guint64 offset, gpointer d) -> gboolean {
                             auto* st = static_cast<Stream*>(d);
                             std::lock_guard lock(st->mutex);
                             // An offset equal to the size is accepted; the next need_data then
                             // reports the end.
                             if (offset > guint64(st->bytes.size()))
                                 return FALSE;
                             st->offset = qint64(offset);
                             return TRUE;
                         };
                         gst_app_src_set_callbacks(GST_APP_SRC(source), &callbacks, s, nullptr);
                     }),
                     raw);
    GstBus* bus = gst_element_get_bus(stream->playbin);
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            // This handler runs on whichever thread posts the message, so it touches no player
            // state: it extracts plain values and leaves the rest to onBus.
            auto* s = static_cast<Stream*>(data);
            int kind = 0;
            QString text;
            // Elements inside the playbin post state and async messages too; only those of the
            // playbin itself describe the whole stream.
            const bool fromPipeline = GST_MESSAGE_SRC(message) == GST_OBJECT(s->playbin);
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
            case GST_MESSAGE_EOS: kind = busEos; break;
            case GST_MESSAGE_ASYNC_DONE: kind = fromPipeline ? busAsyncDone : 0; break;
            case GST_MESSAGE_DURATION_CHANGED: kind = busDuration; break;
            case GST_MESSAGE_STATE_CHANGED:
                if (fromPipeline) {
                    GstState old = GST_STATE_NULL, now = GST_STATE_NULL;
                    gst_message_parse_state_changed(message, &old, &now, nullptr);
                    // Paused counts only when coming from playing. The way up to PAUSED while a
                    // source loads is not a pause, and setSource reports that state itself.
                    kind = now == GST_STATE_PLAYING ? busPlaying : now == GST_STATE_PAUSED && old == GST_STATE_PLAYING ? busPaused : 0;
                }
                break;
            default: break;
            }
            if (kind) {
                // Read when the message is posted, not when it is handled, so onBus can tell that
                // a queued message belongs to an earlier source.
                const quint64 generation = s->generation.load();
                s->post([generation, kind, text](QObject* target) {
                    static_cast<GstAudioPlayer*>(target)->onBus(generation, kind, text);
                });
            }
            // Nothing reads the bus queue, so messages are dropped here instead of piling up in
            // it.
            return GST_BUS_DROP;
        },
        raw, nullptr);
    gst_object_unref(bus);
    // Assigned last, so an exception on the way leaves m_stream empty and a later call tries again
    // from the start.
    m_stream = std::move(stream);
}

void GstAudioPlayer::onBus(quint64 generation, int kind, const QString& text)
{
    // Drops messages that were still queued when the source was replaced or the player disposed.
    if (m_disposed || generation != m_generation)
        return;
    switch (kind) {
    case busError:
        qCWarning(lcAudio).noquote() << "[audio] stream failed:" << text;
        // Before the load is done, the error is passed to the setSource waiting for it. Afterwards
        // nobody waits, and the failure shows only in the log and the stopped state.
        if (!m_loaded)
            Q_EMIT loadEnded(generation, false, text);
        setState(State::stopped);
        break;
    case busAsyncDone:
        // A flushing seek ends in the same message, so only the first one for a source counts as
        // its load.
        if (!m_loaded) {
            m_loaded = true;
            if (m_pendingSeek) {
                // exchange empties the pending seek as it reads it, so it is applied once.
                // GST_MSECOND converts to nanoseconds: 1500 ms becomes 1,500,000,000.
                const qint64 at = *std::exchange(m_pendingSeek, std::nullopt);
                gst_element_seek_simple(m_stream->playbin, GST_FORMAT_TIME,
                                        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), at * GST_MSECOND);
            }
            Q_EMIT loadEnded(generation, true, {});
            if (const auto d = durationMs())
                Q_EMIT durationChanged(*d);
        }
        break;
    case busDuration:
        // An unknown length is announced as 0.
        Q_EMIT durationChanged(durationMs().value_or(0));
        break;
    case busEos:
        // A stream that never told its length has it now: where it ended.
        if (!durationMs())
            if (const auto end = positionMs(); end && *end > 0)
                Q_EMIT durationChanged(*end);
        // The pipeline is left loaded after the end, which lets resume rewind it without a new
        // setSource.
        setState(State::completed);
        Q_EMIT completed();
        break;
    case busPlaying: setState(State::playing); break;
    case busPaused:
        // A late pause message must not hide that the track has ended.
        if (m_state != State::completed)
            setState(State::paused);
        break;
    default: break;
    }
}

void GstAudioPlayer::setState(State state)
{
    // Bus messages and direct calls may report the same state, and listeners hear of a change only
    // once.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

QCoro::Task<> GstAudioPlayer::setAudioContext(AudioContext context)
{
    if (m_disposed)
        throw std::runtime_error("audio: player disposed");
    m_context = context;
    if (m_stream) {
        std::lock_guard lock(m_stream->mutex);
        // The role is read when an element is added to the pipeline, so a change made here reaches
        // those added from now on.
        m_stream->mediaRole = context.mediaRole;
    }
    co_return;
}

// Downloads the address completely and returns it as an in-memory source. It throws on a network
// error, a timeout, too much data, or when the player goes away during the wait.
QCoro::Task<AudioSource> GstAudioPlayer::fetch(QUrl url)
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = m_network->get(request);
    m_fetching = reply;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [r = reply.data()](qint64 received, qint64) {
        // Stops an oversized download while it runs, whatever length the server announced; the
        // received bytes are checked once more after the end.
        if (received > kMaxFetchBytes)
            r->abort();
    });
    QPointer<GstAudioPlayer> self(this);
    // The reply goes with the manager when the player goes: the wait then ends with nothing.
    const auto finished = co_await waitForSignal(reply.data(), &QNetworkReply::finished, m_options.loadLimit);
    // self is tested first, because after the wait the player may be gone and m_disposed must not
    // be read then.
    if (!self || m_disposed)
        throw std::runtime_error("audio: player disposed while loading");
    if (!reply)
        throw std::runtime_error("audio: the source did not load");
    // Scheduled before the checks below so that each way out frees the reply; it stays usable
    // until control returns to the event loop.
    reply->deleteLater();
    if (!finished) {
        reply->abort();
        throw std::runtime_error("audio: the source did not load in time");
    }
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("audio: " + reply->errorString().toStdString());
    QByteArray bytes = reply->readAll();
    if (bytes.size() > kMaxFetchBytes)
        throw std::runtime_error("audio: the source is too large");
    co_return AudioSource::fromBytes(std::move(bytes), reply->header(QNetworkRequest::ContentTypeHeader).toString());
}

QCoro::Task<> GstAudioPlayer::setSource(AudioSource source)
{
    if (!source.isBytes() && (source.url.scheme() == QLatin1String("http") || source.url.scheme() == QLatin1String("https"))) {
        // A number of its own for the download: if another setSource starts meanwhile,
        // m_generation moves on and this one gives up after the wait. Until the new source is set
        // up, messages of the previous one no longer match and onBus ignores them.
        const quint64 before = ++m_generation;
        QPointer<GstAudioPlayer> self(this);
        AudioSource fetched = co_await fetch(source.url);
        if (!self || m_disposed)
            throw std::runtime_error("audio: player disposed while loading");
        if (m_generation != before)
            throw std::runtime_error("audio: another source replaced this one");
        source = std::move(fetched);
    }
    ensureStream();
    GstElement* playbin = m_stream->playbin;
    // Stopping the pipeline first ends the reading of the old source before its bytes and
    // generation are replaced.
    gst_element_set_state(playbin, GST_STATE_NULL);
    const quint64 generation = ++m_generation;
    // The stream carries its own atomic copy because the bus handler may run on another thread,
    // where m_generation must not be read.
    m_stream->generation.store(generation);
    m_loaded = false;
    m_pendingSeek.reset();
    setState(State::stopped);
    QByteArray uri;
    if (source.isBytes()) {
        if (source.bytes.isEmpty())
            throw std::runtime_error("audio: no bytes to play");
        {
            // The source-setup and data callbacks read these fields from other threads.
            std::lock_guard lock(m_stream->mutex);
            m_stream->bytes = source.bytes;
            m_stream->offset = 0;
        }
        // This address makes playbin create an appsrc, which then comes through the source-setup
        // handler.
        uri = "appsrc://";
    } else {
        if (!source.url.isValid() || source.url.scheme().isEmpty())
            throw std::runtime_error("audio: not a playable address");
        uri = source.url.toEncoded();
    }
    g_object_set(playbin, "uri", uri.constData(), nullptr);
    // PAUSED makes the pipeline open and decode the beginning without playing it. This usually
    // goes on in the background, so success is known only when loadEnded arrives.
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        throw std::runtime_error("audio: the source could not start");
    QPointer<GstAudioPlayer> self(this);
    // One deadline covers all rounds of the loop: with a limit of 5000 ms and 4200 gone, the next
    // wait gets 800.
    const QDeadlineTimer deadline(m_options.loadLimit);
    while (true) {
        const auto remaining = std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
        const auto ended = co_await waitForSignal(this, &GstAudioPlayer::loadEnded, remaining);
        if (!self || m_disposed)
            throw std::runtime_error("audio: player disposed while loading");
        if (!ended) {
            // After a replacement the same playbin is already loading the newer source, so a
            // timeout here must not stop it.
            if (m_generation == generation)
                gst_element_set_state(playbin, GST_STATE_NULL);
            throw std::runtime_error("audio: the source did not load in time");
        }
        const auto& [gen, ok, error] = *ended;
        // loadEnded is shared by all loads of this player. A foreign number means either that this
        // load was replaced, which ends it, or a signal to skip while waiting on.
        if (gen != generation) {
            if (m_generation != generation)
                throw std::runtime_error("audio: another source replaced this one");
            continue;
        }
        if (!ok)
            throw std::runtime_error("audio: " + error.toStdString());
        setState(State::paused);
        co_return;
    }
}

// Only asks the pipeline to play; the state turns to playing when onBus gets the matching message.
QCoro::Task<> GstAudioPlayer::resume()
{
    ensureStream();
    if (!m_loaded)
        throw std::runtime_error("audio: nothing loaded to play");
    // A finished track starts again from its beginning.
    if (m_state == State::completed)
        gst_element_seek_simple(m_stream->playbin, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
    if (gst_element_set_state(m_stream->playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        throw std::runtime_error("audio: the output could not start");
    co_return;
}

QCoro::Task<> GstAudioPlayer::play(AudioSource source)
{
    QPointer<GstAudioPlayer> self(this);
    // Marks this request. If play makes the counter 5 and a pause during the load makes it 6,
    // resume is skipped and the source stays loaded and paused. A second play overtakes the first
    // in the same way.
    const quint64 intent = ++m_playIntent;
    co_await setSource(std::move(source));
    if (!self)
        throw std::runtime_error("audio: player gone");
    // A pause asked for while the source loaded wins.
    if (m_playIntent != intent)
        co_return;
    co_await resume();
}

QCoro::Task<> GstAudioPlayer::pause()
{
    if (m_disposed)
        throw std::runtime_error("audio: player disposed");
    ++m_playIntent;
    // While a source loads, raising the counter above is the whole effect. A completed track stays
    // completed, so resume still restarts it from the beginning.
    if (m_stream && m_loaded && m_state != State::completed)
        gst_element_set_state(m_stream->playbin, GST_STATE_PAUSED);
    co_return;
}

QCoro::Task<> GstAudioPlayer::seek(qint64 positionMs)
{
    ensureStream();
    // A negative position is taken as the start.
    const qint64 at = std::max<qint64>(0, positionMs);
    if (!m_loaded) {
        // Kept until the load is done, when onBus applies it; a second seek before that replaces
        // the first.
        m_pendingSeek = at;
        co_return;
    }
    if (!gst_element_seek_simple(m_stream->playbin, GST_FORMAT_TIME,
                                 GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), at * GST_MSECOND))
        throw std::runtime_error("audio: seek refused");
    co_return;
}

std::optional<qint64> GstAudioPlayer::durationMs() const
{
    if (!m_stream || !m_loaded)
        return std::nullopt;
    gint64 d = -1;
    // The query may fail or give a negative value for streams of unknown length; both become no
    // value.
    if (!gst_element_query_duration(m_stream->playbin, GST_FORMAT_TIME, &d) || d < 0)
        return std::nullopt;
    // Whole milliseconds, rounded down: 1,999,999 ns gives 1.
    return qint64(d / GST_MSECOND);
}

std::optional<qint64> GstAudioPlayer::positionMs() const
{
    if (!m_stream || !m_loaded)
        return std::nullopt;
    gint64 p = -1;
    if (!gst_element_query_position(m_stream->playbin, GST_FORMAT_TIME, &p) || p < 0)
        return std::nullopt;
    return qint64(p / GST_MSECOND);
}

// A second call does nothing. The final state is set directly, since teardown has cut the bus off
// from the player.
QCoro::Task<> GstAudioPlayer::dispose()
{
    if (!m_disposed) {
        teardown();
        m_disposed = true;
        setState(State::disposed);
    }
    co_return;
}

// Shared by dispose and the destructor, and harmless to repeat because the stream is gone after
// the first run. The order matters: the player is detached first so nothing more is queued to it,
// then the pipeline is stopped, and only then is the Stream freed, which the callbacks hold as a
// plain pointer.
void GstAudioPlayer::teardown()
{
    if (m_fetching)
        m_fetching->abort();  // its wait ends at once and finds the player gone
    if (!m_stream)
        return;
    {
        std::lock_guard lock(m_stream->mutex);
        m_stream->target = nullptr;
    }
    // The switch to NULL ends the streaming threads, so no callback is left reading the Stream
    // when it is reset below.
    gst_element_set_state(m_stream->playbin, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(m_stream->playbin);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_stream->playbin);
    m_stream.reset();
}

QByteArray GstAudioPlayer::sinkFromEnvironment()
{
    // Only a bare element name is taken, never a pipeline fragment.
    const QByteArray sink = qgetenv("KV_SOUND_SINK");
    // A name such as "fakesink" passes; "fakesink sync=true" does not, because of the space and
    // the equals sign, and the automatic sink is used.
    static const QRegularExpression elementName(QStringLiteral("^[a-z0-9]+$"));
    if (sink.isEmpty() || !elementName.match(QString::fromLatin1(sink)).hasMatch())
        return "autoaudiosink";
    return sink;
}

AudioPlayerFactory GstAudioPlayer::factory(std::chrono::milliseconds loadLimit)
{
    // The environment is read once, here, so all players of this factory share the same sink name.
    // Each still builds its own pipeline on first use.
    const QByteArray sink = sinkFromEnvironment();
    return [sink, loadLimit] { return std::make_unique<GstAudioPlayer>(Options{sink, loadLimit}); };
}

}  // namespace kv::core
