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
        players = [] {
            // Measured, never heard: decoded as fast as it goes into a silent sink.
            return std::make_unique<core::GstAudioPlayer>(core::GstAudioPlayer::Options{"fakesink", kProbeLimit, false});
        };
    std::unique_ptr<core::AudioPlayer> player;
    std::optional<int> seconds;
    try {
        player = players();
        co_await player->setSource(core::AudioSource::fromBytes(std::move(bytes), audioMimeForExtension(extension)));
        if (const std::optional<qint64> ms = player->durationMs()) {
            seconds = int(*ms / 1000);
        } else {
            // A stream without a length in its header tells it while it is read: to its end
            // when it gets there within the limit, else as far as it was told.
            qint64 told = 0;
            QObject::connect(player.get(), &core::AudioPlayer::durationChanged, player.get(),
                             [&told](qint64 ms) { told = ms; });
            co_await player->resume();
            (void)co_await core::waitForSignal(player.get(), &core::AudioPlayer::completed, kProbeLimit);
            const qint64 measured = player->durationMs().value_or(told);
            if (measured / 1000 > 0)
                seconds = int(measured / 1000);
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
