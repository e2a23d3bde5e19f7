// The room page's options menu and what it opens: the status sheet, the management page and
// its pages, the own password, the room report and the subscription notice.
#include "room/screen/RoomScreen.h"

#include "admin/CameraAccessDialog.h"
#include "admin/PrivateAccessDialog.h"
#include "admin/ReportFlow.h"
#include "admin/RoomExpiry.h"
#include "admin/RoomExpiryApi.h"
#include "admin/RoomManagementSheet.h"
#include "admin/RoomOptionsMenu.h"
#include "admin/ModeratorsScreen.h"
#include "admin/RoomSettingsPages.h"
#include "admin/SelfPasswordFlow.h"
#include "admin/StaffPageOpeners.h"
#include "admin/StatusChooser.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "games/RoomGames.h"
#include "music/MusicController.h"
#include "room/screen/RoomIcons.h"

#include <QDateTime>
#include <QIcon>
#include <QPointer>

namespace kv::room {

using namespace std::chrono_literals;

// The menu gets its state through a callback, so identity, rights, the running game and the track
// are read from the page each time the callback runs, not frozen at build time. Both callbacks
// hold a QPointer: once the page is gone, the state callback returns a default State and a
// selection does nothing.
void RoomScreen::buildOptionsMenu()
{
    QPointer<RoomScreen> self(this);
    auto state = [self]() {
        admin::RoomOptionsMenu::State s;
        if (!self)
            return s;
        const std::optional<QString> me = self->m_session->localIdentity();
        s.identityKnown = me.has_value();
        // Without a local identity the short circuit gives false and *me is not read.
        s.royal = me && self->m_session->isRoyal(*me);
        s.canOpenRoomSettings = self->canOpenRoomSettings();
        s.canStartGames = self->canStartGames();
        s.gameRunning = self->activeGame().has_value();
        s.canManageMusic = self->canManageMusic();
        s.trackSet = self->m_music->trackId().has_value();
        s.myStatus = self->m_session->myStatus();
        s.canChangeOwnPassword = self->canChangeOwnPassword();
        return s;
    };
    m_optionsMenu = new admin::RoomOptionsMenu(std::move(state),
                                               [self](const QString& value) {
                                                   if (self)
                                                       self->onOptionSelected(value);
                                               },
                                               m_topBar);
    m_optionsMenu->setIcon(QIcon(roomIcon(QStringLiteral("tune"), Qt::white, 28)));
    m_optionsMenu->setIconSize(QSize(28, 28));
    m_optionsMenu->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// The royal flag comes from the session and the rule itself from m_access. With no local identity
// yet, the rule is asked as for a member who is not royal.
bool RoomScreen::canChangeOwnPassword() const
{
    const std::optional<QString> me = m_session->localIdentity();
    return m_access.canChangeOwnPassword(me && m_session->isRoyal(*me));
}

// The strings are the contract with the menu: a value that matches no branch is dropped silently,
// so a new entry needs a branch here. openMusic is a coroutine and has to go through spawn, while
// the other branches are plain calls.
void RoomScreen::onOptionSelected(const QString& value)
{
    if (value == QLatin1String("settings")) {
        openRoomManagement();
    } else if (value == QLatin1String("games")) {
        openGamesPicker();
    } else if (value == QLatin1String("music")) {
        core::spawn(openMusic());
    } else if (value == QLatin1String("my_profile")) {
        if (const std::optional<QString> me = m_session->localIdentity())
            openProfile(*me);
    } else if (value == QLatin1String("user_settings")) {
        // This hook is optional; calling an empty std::function would throw, so it is tested
        // first.
        if (m_ctx.openAppSettings)
            m_ctx.openAppSettings();
    } else if (value == QLatin1String("leave")) {
        confirmLeave();
    } else if (value == QLatin1String("report_room")) {
        reportRoom();
    } else if (value == QLatin1String("change_password")) {
        changeOwnPassword();
    } else if (value == QLatin1String("status")) {
        openStatusChooser();
    } else if (value == QLatin1String("audio_devices")) {
        openAudioSettingsPanel();
    }
}

void RoomScreen::openStatusChooser()
{
    // The callback needs only the session, so it guards that object and not the page. A status
    // picked after the session is gone is ignored.
    QPointer<RoomSessionController> session(m_session.get());
    admin::StatusChooser::open(rootWindow(), translator(), m_session->myStatus().value_or(QString()),
                               [session](const QString& emoji) {
                                   if (session)
                                       session->setMyStatus(emoji);
                               });
}

// Returns null when the room settings may not be opened, otherwise the new sheet. The sheet gets a
// snapshot of the room in Inputs, setters that carry changes back to this page, and a table of
// page openers keyed by title. Each opener built here is a coroutine that hands back the new
// value, or nullopt when there is none to hand back.
QWidget* RoomScreen::openRoomManagement()
{
    if (!canOpenRoomSettings())
        return nullptr;
    QPointer<RoomScreen> self(this);
    admin::RoomManagementSheet::Inputs in;
    in.roomId = m_roomId;
    in.permissions = m_access.permissions;
    in.role = m_access.role;
    in.settings = m_settings;
    // This setter and those below go through the page's own methods, so a change made in the sheet
    // takes the page's normal path. Each one is dropped if the page no longer exists.
    in.onCameraAccess = [self](const core::AccessLevel& v) {
        if (self)
            self->setCameraAccess(v);
    };
    in.onPrivateAccess = [self](const core::AccessLevel& v) {
        if (self)
            self->setPrivateAccess(v);
    };
    in.onMicAccess = [self](const core::AccessLevel& v) {
        if (self)
            self->setMicAccess(v);
    };
    in.onLockMode = [self](const core::LockMode& v) {
        if (self)
            self->setLockMode(v);
    };
    in.onBackground = [self](const QString& v) {
        if (self)
            self->setBackground(v);
    };
    in.onBarColors = [self](const std::optional<core::BarColors>& v) {
        if (self)
            self->setBarColors(v);
    };
    // setWelcome copies the message into the session too.
    in.onWelcome = [self](const core::WelcomeMessage& v) {
        if (self)
            self->setWelcome(v);
    };

    using Call = admin::RoomManagementSheet::PageCall;
    QHash<QString, admin::RoomManagementSheet::PageOpener> pages;
    // The openers outlive this call, so they capture a pointer and copies and no references to
    // locals. Captures live in the lambda object and not in the coroutine frame; the openers below
    // therefore read them before their first co_await and use only c and their own locals
    // afterwards.
    core::ApiClient* api = &m_ctx.api;
    const core::AppLang lang = language();
    pages.insert(QStringLiteral("cam_access_title"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        auto* page = new admin::CameraAccessDialog(*c.window, *api, c.roomId, c.input.toString(), lang);
        page->show();
        co_return co_await page->result();
    });
    pages.insert(QStringLiteral("pm_access_title"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        auto* page = new admin::PrivateAccessDialog(*c.window, *api, c.roomId, c.input.toString(), lang);
        page->show();
        co_return co_await page->result();
    });
    pages.insert(QStringLiteral("room_lock_title"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        // The page answers with a typed LockMode, which is wrapped in a QVariant because all
        // openers share one return type. An empty answer stays empty.
        const std::optional<core::LockMode> saved =
            co_await admin::RoomSettingsPages::roomLock(*c.window, *api, c.roomId, c.input.toString(), lang);
        co_return saved ? std::optional<QVariant>(*saved) : std::nullopt;
    });
    pages.insert(QStringLiteral("mic_settings"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        // A changed access level is reported through this callback, which is why the opener itself
        // ends with nullopt.
        std::function<void(const core::AccessLevel&)> onAccess = c.onAccessChanged;
        co_await admin::RoomSettingsPages::micSettings(*c.window, *api, c.roomId, c.input.toString(), lang,
                                                       std::move(onAccess));
        co_return std::nullopt;
    });
    // The cache pointer may be null, as the chat column's own test of it shows, and is handed on
    // as it is.
    core::DiskImageCache* pictures = m_ctx.pictureCache;
    pages.insert(QStringLiteral("background_title"),
                 [api, lang, pictures](Call c) -> QCoro::Task<std::optional<QVariant>> {
                     const std::optional<QString> saved = co_await admin::RoomSettingsPages::background(
                         *c.window, *api, c.roomId, c.input.toString(), pictures, lang);
                     co_return saved ? std::optional<QVariant>(*saved) : std::nullopt;
                 });
    pages.insert(QStringLiteral("bar_colors_title"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        // Only a map counts as existing colours. With any other input type, such as an invalid
        // QVariant, the page starts with no current colours.
        const std::optional<core::BarColors> current =
            c.input.typeId() == QMetaType::QVariantMap ? std::optional<core::BarColors>(c.input.toMap()) : std::nullopt;
        // The outer optional tells whether something was saved, the inner one whether the saved
        // setting holds colours. Only when both are filled does **saved reach the sheet; an outer
        // value around an empty inner one ends as nullopt, just like no save.
        const std::optional<std::optional<core::BarColors>> saved =
            co_await admin::RoomSettingsPages::barColors(*c.window, *api, c.roomId, current, lang);
        // Saved without a value: the room keeps its colours until the server's packet.
        if (!saved || !*saved)
            co_return std::nullopt;
        co_return QVariant(**saved);
    });
    pages.insert(QStringLiteral("welcome_msg_title"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        // The welcome message crosses the QVariant boundary as a map: welcomeFrom reads it here
        // and welcomeMap writes it below. A field added to one has to be added to the other, or it
        // is lost on the way.
        const core::WelcomeMessage current = admin::RoomManagementSheet::welcomeFrom(c.input.toMap());
        const std::optional<core::WelcomeMessage> saved =
            co_await admin::RoomSettingsPages::welcome(*c.window, *api, c.roomId, current, lang);
        if (!saved)
            co_return std::nullopt;
        co_return QVariant(admin::RoomManagementSheet::welcomeMap(*saved));
    });
    pages.insert(QStringLiteral("manage_moderators"), [api, lang](Call c) -> QCoro::Task<std::optional<QVariant>> {
        co_await admin::ModeratorsScreen::run(*c.window, *api, c.roomId, lang);
        co_return std::nullopt;
    });
    // Role colours and the local identity are passed as callbacks, so the staff pages see the
    // values current at the time of the call. Without the page they get empty colours and no
    // identity.
    const admin::StaffPageOpeners staffPages{
        m_ctx.api, lang, [self] { return self ? self->roleColors() : RoleColors(); },
        [self]() -> std::optional<QString> { return self ? self->m_session->localIdentity() : std::nullopt; }};
    // Inserting a whole QHash overwrites equal keys, so a staff opener with a title used above
    // would replace that opener.
    pages.insert(staffPages.openers());
    // Both in and pages are moved from here and must not be read below this line.
    auto* sheet = new admin::RoomManagementSheet(*rootWindow(), m_ctx.api, std::move(in), std::move(pages), lang);
    // The page belongs to this room: it goes when the room page goes.
    connect(this, &QObject::destroyed, sheet, &admin::RoomManagementSheet::leave);
    return sheet;
}

// The target has no identity because the report concerns the whole room; reportCamera fills that
// field with a member. The flow runs detached and can ask the last lambda whether the page is
// still open, which turns false on closing, even before the object is destroyed.
void RoomScreen::reportRoom()
{
    QPointer<RoomScreen> self(this);
    admin::ReportFlow::Target target{m_roomId, QStringLiteral("room"), std::nullopt};
    core::spawn(admin::ReportFlow::run(rootWindow(), m_ctx.api, std::move(target), translator(),
                                       [self] { return self && !self->m_closed; }));
}

// Uses the same liveness test as reportRoom, since this flow too can outlast the page.
void RoomScreen::changeOwnPassword()
{
    QPointer<RoomScreen> self(this);
    core::spawn(admin::SelfPasswordFlow::run(rootWindow(), m_ctx.api, m_roomId, translator(),
                                             [self] { return self && !self->m_closed; }));
}

// Shows at most one dialog. An empty answer or one that yields no warning lines ends without any
// sign to the user.
QCoro::Task<> RoomScreen::showExpiryWarning()
{
    // The page can be destroyed during the wait below, so after it members are reached only
    // through self. The temporary RoomExpiryApi lives until the end of the co_await expression.
    QPointer<RoomScreen> self(this);
    const QString roomId = m_roomId;
    const QJsonObject answer = co_await admin::RoomExpiryApi(m_ctx.api).roomExpiry(roomId);
    if (!self || self->m_closed || answer.isEmpty())
        co_return;
    // The translator is fetched after the wait, so the warning uses the language set at that
    // moment.
    const core::Translator t = self->translator();
    const QStringList lines = admin::RoomExpiry::warningLines(answer, QDateTime::currentDateTimeUtc(), t);
    if (lines.isEmpty())
        co_return;
    // All warnings share one dialog, one per row: two lines become a single text with one line
    // break.
    core::showMessageDialog(self->rootWindow(), lines.join(QLatin1Char('\n')), t.lang());
}

}  // namespace kv::room
