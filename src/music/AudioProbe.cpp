#include "music/AudioProbe.h"

#include "core/GstAudioPlayer.h"
#include "music/SongFormat.h"

#include <QLoggingCategory>

#include "core/async/SignalWait.h"

#include <chrono>

Q_DECLARE_LOGGING_CATEGORY(lcMusic)

namespace kv::music {

namespace {
constexpr std::chrono::milliseconds kProbeLimit{4000};
}

QCoro::Task<std::optional<int>> probeAudioDuration(QByteArray bytes, QString extension, core::AudioPlayerFactory players)
{
    if (!players)
        players = core::GstAudioPlayer::factory(kProbeLimit);
    std::unique_ptr<core::AudioPlayer> player;
    std::optional<int> seconds;
    try {
        player = players();
        co_await player->setSource(core::AudioSource::fromBytes(std::move(bytes), audioMimeForExtension(extension)));
        if (const std::optional<qint64> ms = player->durationMs()) {
            seconds = int(*ms / 1000);
        } else {
            const auto changed = co_await core::waitForSignal(player.get(), &core::AudioPlayer::durationChanged, kProbeLimit);
            const qint64 later = changed ? std::get<0>(*changed) : 0;
            if (later / 1000 > 0)
                seconds = int(later / 1000);
        }
    } catch (const std::exception& e) {
        qCInfo(lcMusic).noquote() << "[music] playing time not read:" << e.what();
        seconds.reset();
    }
    if (player)
        co_await player->dispose();
    co_return seconds;
}

}  // namespace kv::music
