// The room page's cameras, audio dialog, royal menu and emoji panel.
#include "room/screen/RoomScreen.h"

#include "admin/ReportFlow.h"

#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"
#include "core/ui/MessageDialog.h"
#include "room/AudioDeviceService.h"
#include "room/CameraBroadcast.h"
#include "room/screen/AudioSettingsPanel.h"
#include "room/screen/CameraControls.h"
#include "room/screen/ChoiceWait.h"
#include "room/screen/EmojiPanel.h"
#include "room/screen/EmojiTable.h"
#include "room/screen/InputPanelHost.h"
#include "room/screen/RocketApi.h"
#include "room/screen/RocketReply.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoyalMenu.h"
#include "room/screen/StripButton.h"
#include "room/sfu/MediaDevices.h"
#include "room/sfu/Track.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcRoomMedia, "kv.room.media.page")
}

using namespace std::chrono_literals;

// Creates m_cameras, m_royalMenu and m_inputPanel, which the other methods here use without a null
// test, so it has to run before them. It relies in turn on the session, the stage, the strip and
// the send button being there already.
void RoomScreen::buildMediaControls(QHBoxLayout* stripRow, QVBoxLayout* column)
{
    QPointer<RoomScreen> self(this);
    // The fields are filled by position, so their order must follow the struct. Role, permissions
    // and camera access are callbacks because they can change while the page is open; each gives
    // an empty value once the page is gone.
    CameraControls::Page page{*m_session,
                              m_ctx.preferences,
                              m_stage,
                              [self]() -> QWidget* { return self ? self->rootWindow() : nullptr; },
                              [self] { return self ? self->translator() : core::Translator(); },
                              [self] { return self ? self->m_settings.accessCamera : QString(); },
                              [self] { return self ? self->m_access.role : QString(); },
                              [self] { return self ? self->m_access.permissions : QSet<QString>(); },
                              [self] { return self && !self->m_closed && !self->m_disposed; },
                              [self](QString id) {
                                  if (self)
                                      self->reportCamera(id);
                              }};
    m_cameras = new CameraControls(std::move(page), this);
    // An object already set in the context keeps its place; these controls step in only when there
    // is none.
    if (!m_ctx.watchRequests)
        m_ctx.watchRequests = m_cameras;

    m_royalMenu = new RoyalMenu(m_strip);
    m_royalMenu->onSelected = [this](const QString& item) { onRoyalMenuSelected(item); };
    // Inserting at the send button's index puts the menu just before it: with the button at 3, the
    // menu takes 3 and the button moves to 4. The button must be in the row by now, because
    // indexOf would otherwise give -1 and the menu would land at the end.
    stripRow->insertWidget(stripRow->indexOf(m_sendButton), m_royalMenu, 0, Qt::AlignVCenter);
    m_royalMenu->setVisible(m_join.isRoyal());

    m_inputPanel = new InputPanelHost(m_strip->parentWidget());
    // The keyboard height is read when the builder runs, not here, so the panel gets the height
    // last known at that time.
    m_inputPanel->setBuilder([this](QWidget* parent) -> QWidget* {
        auto* panel = new EmojiPanel(m_inputPanel->lastKeyboardHeight(), parent);
        connect(panel, &EmojiPanel::emojiChosen, this, &RoomScreen::insertEmojiAtCursor);
        return panel;
    });
    // The enum travels as an int and is cast back in onInputPanelChanged.
    connect(m_inputPanel, &InputPanelHost::panelChanged, this,
            [this](InputPanelHost::PanelType type) { onInputPanelChanged(int(type)); });
    column->addWidget(m_inputPanel);
}

// Derives the whole look from the session and the page's flags and keeps nothing itself. Whoever
// changes m_rocketBusy, m_rocketsLeft or m_emojiPanelOpen has to call it afterwards, or the
// buttons show the old state.
void RoomScreen::redrawMediaControls()
{
    const core::Translator t = translator();
    const bool connected = m_session->connState() == RoomConnState::connected;
    const bool live = m_session->camera().myTrack() != nullptr;
    // The tooltip names what a click will do, not the present state: a live camera offers to
    // close.
    m_cameraButton->setToolTip(t.tr(live ? "cam_close" : "cam_open"));
    m_cameraButton->setPictureOpacity(live ? 1.0 : 0.85);
    m_cameraButton->setEnabled(connected && !m_session->camBlocked());
    m_emojiButton->setToolTip(t.tr(m_emojiPanelOpen ? "keyboard" : "emoji"));
    m_royalMenu->setState({connected, m_rocketBusy, m_imageBusy, m_session->chatBlocked(), m_rocketsLeft}, t);
}

// The enabled state set by redrawMediaControls doubles as the gate, so a call while disconnected
// or camera-blocked does nothing, wherever it comes from.
QCoro::Task<> RoomScreen::toggleCamera()
{
    if (!m_cameraButton->isEnabled())
        co_return;
    QPointer<CameraControls> cams(m_cameras);
    co_await cams->toggleCamera();
}

void RoomScreen::openAudioSettingsPanel()
{
    sfu::MediaDevices* devices = m_session->mediaDevices();
    // Both pointers are dereferenced for the service below, so lacking either one ends here with a
    // message to the user.
    if (!devices || !m_ctx.preferences) {
        qCInfo(lcRoomMedia) << "no audio devices to set on this page";
        message(QStringLiteral("audio_no_devices"));
        return;
    }
    new AudioSettingsPanel(*rootWindow(), language(), *m_session,
                           AudioDeviceService(*devices, *m_ctx.preferences, m_ctx.sessionServices.host),
                           m_ctx.sessionServices.scheduler);
}

void RoomScreen::reportCamera(const QString& identity)
{
    QPointer<RoomScreen> self(this);
    admin::ReportFlow::Target target{m_roomId, QStringLiteral("camera"), identity};
    core::spawn(admin::ReportFlow::run(rootWindow(), m_ctx.api, std::move(target), translator(),
                                       [self] { return self && !self->m_closed; }));
}

void RoomScreen::onRoyalMenuSelected(const QString& item)
{
    if (item == QLatin1String("rocket"))
        core::spawn(fireRocket());
    else if (item == QLatin1String("image"))
        core::spawn(pickAndSendChatImage());
}

// Asks for confirmation, sends the request and shows a refusal or an error in one dialog. The page
// may vanish during either wait, so self is tested after each before a member is touched.
QCoro::Task<> RoomScreen::fireRocket()
{
    if (m_rocketBusy)
        co_return;
    QPointer<RoomScreen> self(this);
    const core::Translator t = translator();
    QWidget* window = rootWindow();
    // ChoiceWait turns the dialog's done callback into something to await. The answer is compared
    // with the button's index: cancel is 0 and fire is 1, so reordering the buttons would break
    // the test below.
    const int answer = co_await ChoiceWait::wait([window, t](std::function<void(int)> done) {
        new RoomChoiceDialog(*window,
                             {QStringLiteral("rocketConfirm"), std::nullopt, {},
                              QStringLiteral("🚀 ") + t.tr("rocket_confirm_title"), t.tr("rocket_confirm_body"),
                              {{t.tr("cancel"), {}, false}, {t.tr("rocket_fire"), QColor(0x6A, 0x4C, 0xFF), true}}},
                             std::move(done));
    });
    // Dismissed counts as cancel.
    if (!self || answer != 1 || self->m_rocketBusy)
        co_return;
    // The flag goes up only after the confirmation, so two dialogs can be open at once. The second
    // test of m_rocketBusy above stops the later answer from sending another request.
    m_rocketBusy = true;
    redrawMediaControls();
    std::optional<QString> failure;
    try {
        core::ApiClient& api = m_ctx.api;
        const QString roomId = m_roomId;
        const QJsonObject result = co_await RocketApi(api).fire(roomId);
        if (!self || self->m_closed)
            co_return;
        const RocketReply::Fire fire = RocketReply::readFire(result);
        // The count changes only on a successful shot whose reply carries one; otherwise the
        // previous number stays.
        if (fire.ok && fire.rockets)
            self->m_rocketsLeft = *fire.rockets;
        // The minutes fill the placeholder in the translated text: with 5 minutes, "{m}" becomes
        // "5". A text without the placeholder is left as it is.
        if (!fire.ok)
            failure = t.tr(fire.messageKey).replace(QStringLiteral("{m}"), QString::number(fire.minutes));
    } catch (...) {
        failure = core::currentExceptionText();
        qCWarning(lcRoomMedia) << "rocket fire failed:" << *failure;
    }
    if (!self || self->m_closed)
        co_return;
    // Success, refusal and exception all come through here, so none of them leaves the menu busy
    // on an open page.
    self->m_rocketBusy = false;
    if (failure)
        core::showMessageDialog(self->rootWindow(), *failure, t.lang());
    self->redrawMediaControls();
}

// m_emojiPanelOpen is not flipped here; it follows once the host reports the change to
// onInputPanelChanged.
void RoomScreen::toggleEmojiPanel() { showInputPanel(!m_emojiPanelOpen); }

void RoomScreen::showInputPanel(bool emoji)
{
    if (emoji)
        m_inputPanel->showCustom(m_composer);
    else
        m_inputPanel->showKeyboard(m_composer);
}

void RoomScreen::onInputPanelChanged(int type)
{
    const bool open = InputPanelHost::PanelType(type) == InputPanelHost::PanelType::custom;
    // A report that changes nothing is ignored, as is one that arrives while the page is closing.
    if (open == m_emojiPanelOpen || m_closed || m_disposed)
        return;
    // Set before the redraw below, which picks the emoji button's tooltip from it.
    m_emojiPanelOpen = open;
    // The stage changes height: a reader at the end stays there.
    followChatIfNearEnd();
    redrawMediaControls();
}

void RoomScreen::insertEmojiAtCursor(const QString& emoji)
{
    QTextCursor c = m_composer->textCursor();
    // A selection is replaced, a bare caret is an empty range. With "ell" selected in "hello" the
    // range is 1 to 4, whichever way it was dragged; with the caret at 2 it is 2 to 2.
    const int start = c.hasSelection() ? c.selectionStart() : c.position();
    const int end = c.hasSelection() ? c.selectionEnd() : c.position();
    const EmojiInsertion out = insertEmoji(m_composer->toPlainText(), start, end, emoji);
    m_composer->setPlainText(out.text);
    // setPlainText resets the caret, so it is placed again from the computed position. textCursor
    // returns a copy, and the move takes effect only through setTextCursor.
    c = m_composer->textCursor();
    c.setPosition(out.caret);
    m_composer->setTextCursor(c);
}

}  // namespace kv::room
