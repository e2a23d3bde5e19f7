/*
 * Loads a sound file into memory and plays it through a GStreamer pipeline that is built once. The
 * constructor records a failure in m_error instead of throwing, and play() throws it later.
 * Between plays the pipeline rests in READY: play() raises it to PLAYING and pushes all the bytes,
 * and stop() brings it back down. After dispose() the object can't play again.
 */
#include "cosmetics/sound/GstSoundPlayer.h"

#include <QRegularExpression>

#include "core/MediaLibrary.h"
#include "core/ui/Assets.h"

#include <QFile>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <stdexcept>

namespace kv::cosmetics {

GstSoundPlayer::GstSoundPlayer(const QString& resource, const char* sink)
{
    core::ensureAssets();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read ") + resource;
        return;
    }
    m_wav = file.readAll();
    // Only the length is checked here; the content is first parsed by wavparse during a play.
    if (m_wav.size() < 44) {
        m_error = QStringLiteral("not a sound: ") + resource;
        return;
    }
    try {
        core::MediaLibrary::ensureInitialized();
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return;
    }
    const QByteArray description =
        QByteArrayLiteral("appsrc name=src format=bytes is-live=false ! wavparse ! audioconvert ! audioresample ! "
                          "volume ! ") +
        QByteArray(sink);
    GError* err = nullptr;
    m_pipeline = gst_parse_launch(description.constData(), &err);
    if (err) {
        m_error = QString::fromUtf8(err->message);
        g_error_free(err);
        // gst_parse_launch can set an error and still return a partly built pipeline, which must
        // be released too.
        if (m_pipeline)
            gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        return;
    }
    // This returns a reference of its own, which dispose() gives back separately from the
    // pipeline's.
    m_src = gst_bin_get_by_name(GST_BIN(m_pipeline), "src");
    gst_element_set_state(m_pipeline, GST_STATE_READY);
}

GstSoundPlayer::~GstSoundPlayer() { dispose(); }

// Going down to READY discards queued data and the end-of-stream mark, so the next play() can push
// the sound from its start.
void GstSoundPlayer::stop()
{
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_READY);
}

void GstSoundPlayer::play()
{
    // Checked first, because a failed construction also leaves no pipeline and would otherwise be
    // reported as disposed.
    if (m_error)
        throw std::runtime_error(m_error->toStdString());
    if (!m_pipeline || !m_src)
        throw std::runtime_error("sound player disposed");
    // From READY the source is started by the state change, so the bytes can follow at once.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        throw std::runtime_error("the sound output could not start");
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(m_wav.size()), nullptr);
    gst_buffer_fill(buffer, 0, m_wav.constData(), gsize(m_wav.size()));
    // The push takes ownership of the buffer whatever it returns, so the failure path has nothing
    // to release.
    if (gst_app_src_push_buffer(GST_APP_SRC(m_src), buffer) != GST_FLOW_OK)
        throw std::runtime_error("the sound could not be queued");
    // After this appsrc refuses further buffers, so stop() has to come before another play().
    gst_app_src_end_of_stream(GST_APP_SRC(m_src));
}

void GstSoundPlayer::dispose()
{
    if (!m_pipeline)
        return;
    // GStreamer requires an element to be in NULL before its last reference goes. The pointers are
    // cleared afterwards, which makes a second dispose() return at once.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    if (m_src)
        gst_object_unref(m_src);
    gst_object_unref(m_pipeline);
    m_src = nullptr;
    m_pipeline = nullptr;
}

SoundPlayerFactory GstSoundPlayer::factory()
{
    // KV_SOUND_SINK names another output element (the tests' "fakesink": no sound device there);
    // only a bare element name is taken, never a pipeline fragment.
    QByteArray sink = qgetenv("KV_SOUND_SINK");
    static const QRegularExpression elementName(QStringLiteral("^[a-z0-9]+$"));
    // "fakesink" matches and is used; "fakesink ! x" contains spaces and an exclamation mark, so
    // the default output is taken.
    if (sink.isEmpty() || !elementName.match(QString::fromLatin1(sink)).hasMatch())
        sink = "autoaudiosink";
    // The lambda holds its own copy of the name, so the pointer stays valid for each player it
    // makes.
    return [sink](const QString& resource) { return std::make_unique<GstSoundPlayer>(resource, sink.constData()); };
}

}  // namespace kv::cosmetics
