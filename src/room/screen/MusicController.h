/*
 * Holds a room's music state behind setters that emit changed(), plus a one-way disposed flag.
 */
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kv::room {

// The room's music as far as the page drives it; the player itself comes with the music part.
class MusicController final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setMusicDisabled(bool disabled);
    void setMicBusy(bool busy);
    // Replaces the whole playing state at once, including the busy flag that setMicBusy also
    // writes.
    void setNowPlaying(bool micBusy, bool playing, qint64 startedAt, std::optional<QString> trackId,
                       std::optional<QString> url);
    // Only sets the flag: it emits no signal and leaves the other state as it is.
    void dispose() { m_disposed = true; }

    [[nodiscard]] bool musicDisabled() const { return m_disabled; }
    [[nodiscard]] bool micBusy() const { return m_micBusy; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] const std::optional<QString>& trackId() const { return m_trackId; }
    [[nodiscard]] qint64 startedAt() const { return m_startedAt; }
    [[nodiscard]] bool disposed() const { return m_disposed; }

Q_SIGNALS:
    void changed();

private:
    bool m_disabled = false;
    bool m_micBusy = false;
    // True only while m_trackId has a value, which setNowPlaying ensures.
    bool m_playing = false;
    qint64 m_startedAt = 0;
    // Empty when no track is set.
    std::optional<QString> m_trackId;
    std::optional<QString> m_url;
    bool m_disposed = false;
};

}  // namespace kv::room
