#pragma once

#include "cosmetics/sound/SoundPlayer.h"

#include <QByteArray>
#include <QString>

#include <optional>

typedef struct _GstElement GstElement;

namespace kv::cosmetics {

// Plays one packaged WAV through a pipeline made once and kept in READY (appsrc, wavparse,
// audioconvert, audioresample, volume, the output), so a play only pushes the bytes read at
// creation. It mixes with the other audio of the app and takes no focus.
class GstSoundPlayer final : public SoundPlayer {
public:
    // sink: a GStreamer element name; the default picks the system's output.
    explicit GstSoundPlayer(const QString& resource, const char* sink = "autoaudiosink");
    ~GstSoundPlayer() override;

    void stop() override;
    void play() override;
    void dispose() override;

    // Why it cannot play, or none.
    [[nodiscard]] std::optional<QString> error() const { return m_error; }

    static SoundPlayerFactory factory();

private:
    QByteArray m_wav;
    std::optional<QString> m_error;
    GstElement* m_pipeline = nullptr;
    GstElement* m_src = nullptr;
};

}  // namespace kv::cosmetics
