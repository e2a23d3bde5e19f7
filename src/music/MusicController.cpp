/*
 * Works out whether the room's track should sound here and makes the one player follow. The
 * setters store their part of the state and run syncNowPlaying(), which plays or pauses; when a
 * track ends, playNext() picks the following one and synchronises again. Other calls, or the
 * controller's destruction, can come in at a co_await, so the coroutines watch themselves through
 * a QPointer, and a generation number lets only the newest synchronisation go on.
 */
#include "music/MusicController.h"

#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "core/async/Spawn.h"

#include <chrono>
#include <stdexcept>

// Defined outside the namespace because AudioProbe.cpp declares it at global scope; moved inside,
// that declaration would no longer find it.
Q_LOGGING_CATEGORY(lcMusic, "kv.music")

namespace kv::music {

namespace {
qint64 systemNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

// An empty clock means system time in milliseconds since the Unix epoch. A clock passed in must
// count on the same scale as the start times, since the two are subtracted.
MusicController::MusicController(std::unique_ptr<core::AudioPlayer> player, Clock clock, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_clock(clock ? std::move(clock) : Clock(systemNowMs))
{
}

MusicController::~MusicController()
{
    if (!m_disposed)
        dispose();
}

void MusicController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

std::optional<QString> MusicController::currentUrl() const
{
    // A URL set directly wins; otherwise the track is looked up in the playlist, and none is given
    // when it is not there.
    if (m_url)
        return m_url;
    if (m_trackId)
        for (const MusicTrack& t : m_playlist)
            if (t.id == *m_trackId)
                return t.url;
    return std::nullopt;
}

QCoro::Task<> MusicController::setNowPlaying(bool micBusy, bool playing, std::optional<qint64> startedAt,
                                             std::optional<QString> trackId, std::optional<QString> url)
{
    if (m_disposed)
        co_return;
    m_trackId = std::move(trackId);
    m_url = std::move(url);
    m_startedAt = startedAt;
    // Playing without a track counts as not playing.
    m_playing = playing && m_trackId.has_value();
    m_micBusy = micBusy;
    QPointer<MusicController> self(this);
    co_await syncNowPlaying(startedAt);
    if (self)
        self->notify();
}

QCoro::Task<> MusicController::syncNowPlaying(std::optional<qint64> startedAt)
{
    if (m_disposed)
        co_return;
    // If synchronisation 5 is waiting in play() when a mute starts number 6, then 5 finds the
    // numbers differ once it wakes and stops without seeking.
    const quint64 generation = ++m_syncGeneration;
    QPointer<MusicController> self(this);
    // self comes first, so that a destroyed controller's members are not read.
    auto current = [&] { return self && !self->m_disposed && self->m_syncGeneration == generation; };
    try {
        co_await ensurePlayer();
        if (!current())
            co_return;
        const std::optional<QString> url = currentUrl();
        if (soundsHere() && url) {
            // Cleared when the player reports that it is playing, not when play() returns; a
            // failure or a change to pausing clears it too.
            m_loading = true;
            notify();
            co_await m_player->play(core::AudioSource::fromUrl(QUrl(*url)));
            // A newer synchronisation has the player now: this late answer changes nothing.
            if (!current())
                co_return;
            if (startedAt) {
                // A track started at 10000 and reached at 14500 is moved to 4500 ms. A lag of a
                // second or less, or a start time ahead of the clock, causes no seek.
                const qint64 elapsed = m_clock() - *startedAt;
                if (elapsed > 1000)
                    co_await m_player->seek(elapsed);
            }
        } else {
            if (m_loading) {
                m_loading = false;
                notify();
            }
            co_await m_player->pause();
        }
    } catch (const std::exception& e) {
        qCWarning(lcMusic).noquote() << "[music] sync failed (non-fatal):" << e.what();
        // A failed start must not leave its row spinning.
        if (current() && m_loading) {
            m_loading = false;
            notify();
        }
    }
}

QCoro::Task<> MusicController::ensurePlayer()
{
    if (m_playerReady)
        co_return;
    QPointer<MusicController> self(this);
    if (m_configuring) {
        // One configuration per controller, also when two synchronisations overlap.
        co_await qCoro(this, &MusicController::configureEnded);
        if (!self || !self->m_playerReady)
            throw std::runtime_error("music: the player could not be configured");
        co_return;
    }
    m_configuring = true;
    try {
        co_await m_player->setAudioContext(core::soundEffectsAudioContext());
    } catch (...) {
        if (self) {
            // Reset before the signal, so the next synchronisation can try the configuration
            // again.
            self->m_configuring = false;
            Q_EMIT self->configureEnded();
        }
        throw;
    }
    if (!self)
        throw std::runtime_error("music: controller gone");
    m_configuring = false;
    // Set once, which keeps the connections below single; a second set would run playNext() twice
    // for one finished track.
    m_playerReady = true;
    connect(m_player.get(), &core::AudioPlayer::completed, this, [this] { core::spawn(playNext()); });
    connect(m_player.get(), &core::AudioPlayer::stateChanged, this, [this](core::AudioPlayer::State state) {
        if (state == core::AudioPlayer::State::playing && m_loading) {
            m_loading = false;
            notify();
        }
    });
    Q_EMIT configureEnded();
}

QCoro::Task<> MusicController::playNext()
{
    if (m_disposed || !m_trackId)
        co_return;
    QPointer<MusicController> self(this);
    co_await loadPlaylist();
    if (!self || m_disposed)
        co_return;
    // Without a list there is no next track, so the current one is synchronised again.
    if (m_playlist.isEmpty()) {
        co_await syncNowPlaying();
        co_return;
    }
    auto indexOf = [this] {
        for (qsizetype i = 0; i < m_playlist.size(); ++i)
            if (m_trackId && m_playlist.at(i).id == *m_trackId)
                return i;
        return qsizetype(-1);
    };
    qsizetype index = indexOf();
    // The cached list does not know the current track, so it may be out of date. It is emptied
    // first because loadPlaylist() does nothing while a list is present.
    if (index < 0) {
        m_playlist.clear();
        co_await loadPlaylist();
        if (!self || m_disposed)
            co_return;
        if (m_playlist.isEmpty()) {
            co_await syncNowPlaying();
            co_return;
        }
        index = indexOf();
    }
    // With three tracks, index 2 leads to 0, and an index of -1, still not found, also leads to 0.
    // A single track repeats. next refers into the playlist, so its fields are copied before the
    // following co_await, during which the list may be replaced.
    const MusicTrack& next = m_playlist.at((index + 1) % m_playlist.size());
    m_trackId = next.id;
    m_url = next.url;
    // The new track starts here now: a later seek by the shared position measures from it.
    m_startedAt = m_clock();
    co_await syncNowPlaying();
    if (self)
        self->notify();
}

QCoro::Task<> MusicController::loadPlaylist()
{
    // While another load is running this returns at once without waiting for it, so the caller may
    // still find the list empty.
    if (!m_playlist.isEmpty() || !m_playlistLoader || m_playlistLoading || m_disposed)
        co_return;
    m_playlistLoading = true;
    QPointer<MusicController> self(this);
    // The copy keeps the function and its captures alive through the wait, even if the member is
    // replaced or the controller goes away.
    PlaylistLoader loader = m_playlistLoader;
    try {
        QList<MusicTrack> list = co_await loader();
        if (self)
            self->m_playlist = std::move(list);
    } catch (const std::exception& e) {
        qCWarning(lcMusic).noquote() << "[music] playlist load failed (non-fatal):" << e.what();
    }
    // Cleared after a failure as well, so a later call can load again.
    if (self)
        self->m_playlistLoading = false;
}

void MusicController::setPlaylist(QList<MusicTrack> playlist)
{
    if (m_disposed)
        return;
    m_playlist = std::move(playlist);
    notify();
}

QCoro::Task<> MusicController::setMusicDisabled(bool disabled)
{
    // An unchanged value must not synchronise, because that would call play() again on a track
    // already sounding.
    if (m_disposed || disabled == m_disabled)
        co_return;
    m_disabled = disabled;
    QPointer<MusicController> self(this);
    // Turning music back on passes the stored start time, so a synchronisation that plays catches
    // up with the room's position.
    co_await syncNowPlaying(disabled ? std::nullopt : m_startedAt);
    if (self)
        self->notify();
}

QCoro::Task<> MusicController::setMicBusy(bool busy)
{
    if (m_disposed || busy == m_micBusy)
        co_return;
    m_micBusy = busy;
    QPointer<MusicController> self(this);
    co_await syncNowPlaying();
    if (self)
        self->notify();
}

QCoro::Task<> MusicController::toggleLocalMute()
{
    if (m_disposed)
        co_return;
    m_localMute = !m_localMute;
    QPointer<MusicController> self(this);
    co_await syncNowPlaying();
    if (self)
        self->notify();
}

void MusicController::dispose()
{
    if (m_disposed)
        return;
    // Set first, so that waiting synchronisations stop at their next check and notify() falls
    // silent. The player's signals are cut before its disposal, so that a late completion cannot
    // start playNext().
    m_disposed = true;
    disconnect(m_player.get(), nullptr, this, nullptr);
    core::spawn(m_player->dispose());
    disconnect(this, &MusicController::changed, nullptr, nullptr);
}

}  // namespace kv::music
