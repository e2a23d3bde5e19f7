/*
 * Stores the music state the page sets and emits changed(); the two single-flag setters stay
 * silent when the value is the same.
 */
#include "room/screen/MusicController.h"

namespace kv::room {

void MusicController::setMusicDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    Q_EMIT changed();
}

void MusicController::setMicBusy(bool busy)
{
    if (busy == m_micBusy)
        return;
    m_micBusy = busy;
    Q_EMIT changed();
}

void MusicController::setNowPlaying(bool micBusy, bool playing, qint64 startedAt, std::optional<QString> trackId,
                                    std::optional<QString> url)
{
    m_micBusy = micBusy;
    // Without a track id nothing counts as playing, whatever the caller passed.
    m_playing = playing && trackId.has_value();
    m_startedAt = startedAt;
    m_trackId = std::move(trackId);
    m_url = std::move(url);
    // One signal after all fields are stored, so listeners never see a half-updated track; it is
    // sent even for equal values.
    Q_EMIT changed();
}

}  // namespace kv::room
