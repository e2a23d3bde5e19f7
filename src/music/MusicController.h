#pragma once

#include "core/AudioPlayer.h"
#include "music/MusicTrack.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::music {

// The room page's music: the shared now-playing state, the playlist and three local reasons
// to stay silent (my own mute, a microphone in use, the app setting), driving one audio
// player. A start or stop of a manager never lands here directly: the server's state does.
// When a track ends this client moves on to the next playlist entry by itself.
class MusicController final : public QObject {
    Q_OBJECT
public:
    using PlaylistLoader = std::function<QCoro::Task<QList<MusicTrack>>()>;
    // The local clock in milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit MusicController(std::unique_ptr<core::AudioPlayer> player, Clock clock = {}, QObject* parent = nullptr);
    ~MusicController() override;

    // ---- the fields ----
    [[nodiscard]] bool hasPlaylistLoader() const { return bool(m_playlistLoader); }
    void setPlaylistLoader(PlaylistLoader loader) { m_playlistLoader = std::move(loader); }
    [[nodiscard]] bool playlistLoading() const { return m_playlistLoading; }
    [[nodiscard]] core::AudioPlayer& player() { return *m_player; }
    [[nodiscard]] bool playerReady() const { return m_playerReady; }
    [[nodiscard]] const QList<MusicTrack>& playlist() const { return m_playlist; }
    [[nodiscard]] const std::optional<QString>& trackId() const { return m_trackId; }
    [[nodiscard]] const std::optional<QString>& url() const { return m_url; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool localMute() const { return m_localMute; }
    [[nodiscard]] bool micBusy() const { return m_micBusy; }
    [[nodiscard]] bool disabled() const { return m_disabled; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<qint64>& startedAt() const { return m_startedAt; }

    // `url`, else the address of the playlist entry of `trackId`, else none.
    [[nodiscard]] std::optional<QString> currentUrl() const;
    // Playing for the room and not silenced here (the URL aside).
    [[nodiscard]] bool soundsHere() const { return m_playing && !m_localMute && !m_micBusy && !m_disabled; }

    // ---- operations ----
    QCoro::Task<> setNowPlaying(bool micBusy, bool playing, std::optional<qint64> startedAt,
                                std::optional<QString> trackId, std::optional<QString> url);
    // The only operation that starts, seeks or pauses the player; never fails (logged).
    QCoro::Task<> syncNowPlaying(std::optional<qint64> startedAt = std::nullopt);
    QCoro::Task<> ensurePlayer();
    QCoro::Task<> playNext();
    QCoro::Task<> loadPlaylist();
    void setPlaylist(QList<MusicTrack> playlist);
    QCoro::Task<> setMusicDisabled(bool disabled);
    QCoro::Task<> setMicBusy(bool busy);
    QCoro::Task<> toggleLocalMute();
    // Lets go of the player (not awaited) and of every listener; nothing changes after it.
    void dispose();
    [[nodiscard]] bool disposed() const { return m_disposed; }

    // How many synchronisations have started (each one's number; a late one changes nothing).
    [[nodiscard]] quint64 syncGeneration() const { return m_syncGeneration; }

Q_SIGNALS:
    void changed();
    void configureEnded();

private:
    void notify();

    std::unique_ptr<core::AudioPlayer> m_player;
    Clock m_clock;
    PlaylistLoader m_playlistLoader;
    bool m_playlistLoading = false;
    bool m_playerReady = false;
    bool m_configuring = false;
    QList<MusicTrack> m_playlist;
    std::optional<QString> m_trackId;
    std::optional<QString> m_url;
    bool m_playing = false;
    bool m_localMute = false;
    bool m_micBusy = false;
    bool m_disabled = false;
    bool m_loading = false;
    std::optional<qint64> m_startedAt;
    quint64 m_syncGeneration = 0;
    bool m_disposed = false;
};

}  // namespace kv::music
