// The room page's music: the now-playing updates, the playlist loader, the music button and
// the music sheet. Part of RoomScreen, kept apart so the page's other parts stay small.
#include "room/screen/RoomScreen.h"

#include "core/async/Spawn.h"
#include "core/ui/OverlaySheet.h"
#include "music/MusicApi.h"
#include "music/MusicController.h"
#include "music/MusicNotAllowedDialog.h"
#include "music/MusicSheet.h"
#include "music/NowPlaying.h"
#include "room/screen/RoomIcons.h"
#include "room/screen/StripButton.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLoggingCategory>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRoomMusic, "kv.room.music")
}

// The loader goes in before the update is read, so the controller has one even when the update
// itself is dropped. An update that NowPlaying::read refuses leaves the music as it was.
void RoomScreen::onNowPlaying(const std::optional<QVariantMap>& map)
{
    if (m_disposed)
        return;
    // The loader holds the page by QPointer, since it can be called after the page is destroyed;
    // it then throws instead of touching a dead page.
    if (!m_music->hasPlaylistLoader())
        m_music->setPlaylistLoader([self = QPointer<RoomScreen>(this)]() -> QCoro::Task<QList<music::MusicTrack>> {
            if (!self)
                throw std::runtime_error("music: the room page is gone");
            co_return co_await self->loadMusicTracks();
        });
    const std::optional<music::NowPlaying> np = music::NowPlaying::read(map);
    if (!np) {
        qCInfo(lcRoomMusic) << "[music] a now-playing update of the wrong shape was dropped";
        return;
    }
    core::spawn(m_music->setNowPlaying(m_session->isAnyMicActive(), np->playing, np->startedAt, np->trackId, np->url));
}

// The room id is copied into the coroutine's frame before suspending, so nothing after the await
// reads the page. The temporary MusicApi lives until the co_await expression ends, which covers
// the whole request.
QCoro::Task<QList<music::MusicTrack>> RoomScreen::loadMusicTracks()
{
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    co_return co_await music::MusicApi(api).playlist(roomId);
}

void RoomScreen::buildMusicButton(QHBoxLayout* topRow)
{
    m_musicButton = new StripButton(m_topBar);
    m_musicButton->setObjectName(QStringLiteral("musicButton"));
    m_musicButton->setPicture(roomIcon(QStringLiteral("music"), Qt::white, 26), 26);
    connect(m_musicButton, &QToolButton::clicked, this, [this] { core::spawn(openMusic()); });
    topRow->addWidget(m_musicButton);
}

void RoomScreen::redrawMusicButton()
{
    // Does nothing while there is no button, so a redraw may come before buildMusicButton.
    if (!m_musicButton || m_disposed)
        return;
    // As the options menu's music entry: managers always, others while a track is set.
    m_musicButton->setVisible(canManageMusic() || m_music->trackId().has_value());
    m_musicButton->setToolTip(translator().tr("music_list"));
}

// Only someone who can manage music waits for the server's allowed check; anyone else goes
// straight to the sheet. A refusal shows the dialog in place of the sheet.
QCoro::Task<> RoomScreen::openMusic()
{
    QPointer<RoomScreen> self(this);
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    const core::Translator t = translator();
    if (canManageMusic()) {
        std::optional<QJsonObject> answer;
        try {
            answer = co_await music::MusicApi(api).musicAllowed(roomId);
        } catch (const std::exception& e) {
            // The sheet opens as if music were allowed.
            qCInfo(lcRoomMusic).noquote() << "[music] allowed check failed:" << e.what();
        }
        // The page may have been destroyed or disposed during the await, so self is tested before
        // any member is used.
        if (!self || self->m_disposed)
            co_return;
        // Only an explicit false refuses. With {} the value is undefined, which does not equal
        // false, so the sheet opens; a failed check leaves answer empty and ends the same way.
        if (answer && answer->value(QLatin1String("allowed")) == QJsonValue(false)) {
            QStringList types;
            // A missing list reads as an empty array, and entries that are not strings are
            // skipped: ["a", 5] gives one type.
            for (const QJsonValue& v : answer->value(QLatin1String("allowedTypes")).toArray())
                if (v.isString())
                    types << v.toString();
            auto* dialog = new music::MusicNotAllowedDialog(t, types);
            if (auto* sheet = core::OverlaySheet::showOver(self->rootWindow(), dialog, core::OverlaySheet::Placement::center)) {
                connect(dialog, &music::MusicNotAllowedDialog::closeRequested, sheet, &core::OverlaySheet::closeSheet);
                connect(sheet, &core::OverlaySheet::outsideTapped, sheet, &core::OverlaySheet::closeSheet);
            }
            co_return;
        }
    }
    // canManageMusic() is asked again because rights can change while the check is awaited.
    auto* sheetContent = new music::MusicSheet(roomId, api, *m_music, canManageMusic());
    sheetContent->setLayoutDirection(Qt::RightToLeft);
    if (auto* sheet = core::OverlaySheet::showOver(rootWindow(), sheetContent, core::OverlaySheet::Placement::bottom))
        connect(sheet, &core::OverlaySheet::outsideTapped, sheet, &core::OverlaySheet::closeSheet);
}

}  // namespace kv::room
