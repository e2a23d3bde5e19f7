/*
 * Runs the room page: it builds the widgets, feeds the session from the join record and settings,
 * and turns session news into drawing, dialogs and overlays. The constructor lays out first, then
 * init() wires signals and callbacks and starts the connection last. Session changes arrive in
 * onSessionChanged(), which starts fetches, calls redraw() and opens whatever is pending. redraw()
 * derives the widgets' state afresh from the session, access and settings, so handlers change
 * state and then call it. Coroutines and callbacks hold a QPointer to the page, since it can be
 * gone when they resume.
 */
#include "room/screen/RoomScreen.h"

#include "admin/RoomOptionsMenu.h"
#include "core/api/ApiClient.h"
#include "core/api/ApiError.h"
#include "core/async/Spawn.h"
#include "core/identity/DeviceIdentity.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/net/NetworkException.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/RoomNoticeCenter.h"
#include "room/RoomApi.h"
#include "room/screen/BoostChip.h"
#include "room/AudioDeviceService.h"
#include "room/screen/CameraWatchRequests.h"
#include "room/screen/ChatSendOnEnter.h"
#include "room/screen/DisconnectedOverlay.h"
#include "games/GameSession.h"
#include "games/GameSnackBar.h"
#include "games/RoomGames.h"
#include "room/screen/MicTimerStrip.h"
#include "core/GstAudioPlayer.h"
#include "music/MusicController.h"
#include "room/screen/ParticipantTileDelegate.h"
#include "room/screen/ParticipantsModel.h"
#include "room/screen/ParticipantsPanel.h"
#include "room/screen/ReconnectBanner.h"
#include "room/screen/RejoinAnswer.h"
#include "room/screen/RoomChatList.h"
#include "room/screen/RoomChecks.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomIcons.h"
#include "room/screen/RoomScreenApi.h"
#include "room/screen/SeamOverlay.h"
#include "room/screen/EntryOverlayLayer.h"
#include "profile/ProfileScreen.h"
#include "cosmetics/banners/AnnouncementBanner.h"
#include "cosmetics/banners/SlidingBanner.h"
#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/RocketOverlay.h"
#include "room/screen/StageBackdrop.h"
#include "core/feeds/Feed.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/pictures/PictureSet.h"
#include "room/screen/StripButton.h"
#include "room/screen/WatchRequests.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Room.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPlainTextEdit>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRoomScreen, "kv.room.screen")

namespace kv::room {

using namespace std::chrono_literals;

namespace {

// Absent and unreadable text both give nothing, so callers need one test. Text that carries no
// time zone is read by Qt as local time.
std::optional<qint64> parseTimeMs(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t.toMSecsSinceEpoch();
}

// The bars' own background, flat or a left-to-right gradient.
class BarSurface final : public QWidget {
public:
    explicit BarSurface(QWidget* parent) : QWidget(parent) {}
    // A gradient wins over a flat colour when both are given. With neither, the bar is painted in
    // the palette's window colour, so passing two empty values resets it.
    void setLook(std::optional<QColor> flat, std::optional<QLinearGradient> gradient)
    {
        m_flat = flat;
        m_gradient = gradient;
        update();
    }
    [[nodiscard]] std::optional<QColor> flat() const { return m_flat; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_gradient) {
            // The stored gradient spans a unit length. Stretching a copy to the current width at
            // paint time means that a resize needs no new look.
            QLinearGradient g = *m_gradient;
            g.setStart(0, 0);
            g.setFinalStop(width(), 0);
            p.fillRect(rect(), g);
        } else if (m_flat) {
            p.fillRect(rect(), *m_flat);
        } else {
            p.fillRect(rect(), palette().window());
        }
    }

private:
    std::optional<QColor> m_flat;
    std::optional<QLinearGradient> m_gradient;
};

}  // namespace

// The base class is initialised before m_ctx takes the context by move, so context.settings is
// still readable there. m_session and m_music read m_ctx, which therefore has to be declared
// before them. Without a player factory in the context the music controller gets the GStreamer
// one.
RoomScreen::RoomScreen(Context context, QString roomId, core::RoomJoinInfo joinInfo, QWidget* parent)
    : core::Page(context.settings, parent), m_ctx(std::move(context)), m_roomId(std::move(roomId)),
      m_join(std::move(joinInfo)), m_lowPower(lowPowerDevice()),
      m_session(std::make_unique<RoomSessionController>(m_ctx.sessionServices)),
      m_music(std::make_unique<music::MusicController>(
          m_ctx.musicPlayers ? m_ctx.musicPlayers() : core::GstAudioPlayer::factory()(),
          [scheduler = &m_ctx.sessionServices.scheduler] { return scheduler->nowMs(); })),
      m_model(std::make_unique<ParticipantsModel>())
{
    setObjectName(QStringLiteral("roomScreen"));
    // Room state from the join record, with the room's defaults.
    m_access = core::RoomAccess::fromJoin(m_join);
    m_settings = core::RoomSettings::fromJoin(m_join);

    // Both animations loop without end but are not started here. init() starts the ring unless the
    // machine is weak, and redraw() starts the pulse once a royal member is present.
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(3500);
    m_pulse.setLoopCount(-1);
    m_micRing.setStartValue(0.0);
    m_micRing.setEndValue(1.0);
    m_micRing.setDuration(3000);
    m_micRing.setLoopCount(-1);
    // Without a source from outside, the page owns one built on the session's camera part. Its
    // address goes into m_ctx as well, so the rest of the page works with one pointer whichever
    // source it is.
    if (!m_ctx.watchRequests) {
        m_cameraRequests = std::make_unique<CameraWatchRequests>(m_session->camera());
        m_ctx.watchRequests = m_cameraRequests.get();
    }

    buildLayout();
    // Games need the game session, the game pages and the router together. If one is missing
    // m_games stays null, and the methods that use it test for that.
    if (m_ctx.games && m_ctx.gamePages && m_ctx.router) {
        m_games = new games::RoomGames(*this, this,
                                       {m_ctx.api, *m_ctx.games, *m_ctx.gamePages, *m_ctx.router,
                                        m_ctx.sessionServices.scheduler});
        m_games->attach(m_stage, this);
        connect(m_games, &games::RoomGames::activeGameChanged, this, &RoomScreen::redraw);
    }
    // Comes after the layout and the games: init() ends in a redraw(), which touches the widgets
    // made there, and it connects signals to them.
    init();
    finishBuild();
}

RoomScreen::~RoomScreen()
{
    // Dispose, in the page's order.
    m_disposed = true;
    // m_disposed is already set at this point, so a late notification during the teardown returns
    // at the top of redraw() and onSessionChanged() instead of drawing on a page that is half
    // taken apart.
    qApp->removeEventFilter(this);
    if (m_games)
        m_games->stopPolling();
    if (m_ctx.games)
        m_ctx.games->endIfRoom(m_roomId);
    m_pulse.stop();
    m_micRing.stop();
    // These overlays were created on the root window, so destroying the page's own children would
    // not take them along. QPointer makes a slot empty when its overlay has already gone.
    for (QPointer<QWidget>* slot : {&m_orangeEntryOverlay, &m_royalEntryOverlay, &m_rocketOverlay, &m_globalRocketBanner})
        if (*slot)
            delete slot->data();
    m_boostTimer.reset();
    // The source may come from the context and outlive the page. The page's own one is still alive
    // here as well, since members are destroyed after this body.
    if (m_ctx.watchRequests)
        disconnect(m_ctx.watchRequests, nullptr, this, nullptr);
    if (m_ctx.connectivity)
        disconnect(m_ctx.connectivity, nullptr, this, nullptr);
    // Callbacks and signals are cut before dispose(), so whatever the session reports while it
    // shuts down no longer reaches the page.
    m_session->callbacks() = {};
    disconnect(m_session.get(), nullptr, this, nullptr);
    m_music->dispose();
    m_session->dispose();
}

// ---------------------------------------------------------------- layout

void RoomScreen::buildLayout()
{
    // The tree from top to bottom: the scaffold holds the top bar, the reconnect banner and the
    // body; the body holds the member panel and, beside it, the stage above the control strip.
    // Texts and most states are left to retranslate() and the redraw methods.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new QWidget(this);
    m_scaffold->setObjectName(QStringLiteral("roomScaffold"));
    outer->addWidget(m_scaffold);
    auto* col = new QVBoxLayout(m_scaffold);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Top bar.
    auto* top = new BarSurface(m_scaffold);
    // redrawTopBar() casts m_topBar back to BarSurface, and redrawStrip() does the same with
    // m_strip, so both must stay that type.
    m_topBar = top;
    m_topBar->setObjectName(QStringLiteral("roomTopBar"));
    m_topBar->setFixedHeight(56);
    auto* topRow = new QHBoxLayout(m_topBar);
    topRow->setContentsMargins(8, 4, 8, 4);
    m_speakerButton = new StripButton(m_topBar);
    m_speakerButton->setObjectName(QStringLiteral("speakerButton"));
    m_speakerButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/speaker.webp"), 36));
    connect(m_speakerButton, &QToolButton::clicked, this, [this] { m_session->toggleLocalMute(); });
    m_micStrip = new MicTimerStrip(m_topBar);
    m_privateButton = new StripButton(m_topBar);
    m_privateButton->setObjectName(QStringLiteral("privateMessagesButton"));
    m_privateButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/private_msg.webp"), 36));
    connect(m_privateButton, &QToolButton::clicked, this, [this] { openPrivateInbox(); });
    m_clearChatButton = new StripButton(m_topBar);
    m_clearChatButton->setObjectName(QStringLiteral("clearChatButton"));
    m_clearChatButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/delete_chat.webp"), 36));
    connect(m_clearChatButton, &QToolButton::clicked, this, &RoomScreen::clearChat);
    // Has to run before the row is filled, since m_optionsMenu is added to it below.
    buildOptionsMenu();
    topRow->addWidget(m_speakerButton);
    topRow->addWidget(m_micStrip);
    topRow->addStretch(1);
    topRow->addWidget(m_privateButton);
    topRow->addWidget(m_clearChatButton);
    buildMusicButton(topRow);
    topRow->addWidget(m_optionsMenu);
    col->addWidget(m_topBar);
    m_banner = new ReconnectBanner(m_scaffold);
    // The slot starts the coroutine and returns without waiting for it. A second press during a
    // rejoin is turned away by m_rejoining inside rejoin().
    connect(m_banner, &ReconnectBanner::rejoinRequested, this, [this] { core::spawn(rejoin()); });
    col->addWidget(m_banner);

    // Body: left to right in every language, the panel first.
    m_body = new QWidget(m_scaffold);
    m_body->setObjectName(QStringLiteral("roomBody"));
    m_body->setLayoutDirection(Qt::LeftToRight);
    auto* bodyRow = new QHBoxLayout(m_body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    m_delegate = new ParticipantTileDelegate(this);
    m_delegate->onOpen = [this](const ParticipantTile& t) { openParticipantActions(t); };
    m_delegate->onToggleSelfMute = [this] { m_session->toggleSelfMute(); };
    if (m_ctx.pictureCache) {
        m_pictures = new core::PictureSet(*m_ctx.pictureCache, this);
        m_delegate->setPictures(m_pictures);
        // The handler uses m_panel, which is created further down, so nothing may ask this set for
        // pictures before then. The first request comes from redrawPictures().
        connect(m_pictures, &core::PictureSet::changed, this, [this] {
            m_panel->list()->viewport()->update();
            redrawPictures();
        });
    }
    if (m_ctx.frames) {
        // The delegate gets the address of the feed's value, not a copy, so the feed has to
        // outlive the delegate's use of it. The address is handed over again at each change,
        // before the redraw that reads frames through it.
        m_delegate->setFrames(&m_ctx.frames->value());
        m_ctx.frames->onChanged(this, [this](const core::RoyalFrameMap&) {
            m_delegate->setFrames(&m_ctx.frames->value());
            redraw();
        });
    }
    m_panel = new ParticipantsPanel(*m_model, *m_delegate, m_body);
    connect(m_panel, &ParticipantsPanel::audioSettingsRequested, this, &RoomScreen::openAudioSettingsPanel);
    bodyRow->addWidget(m_panel);
    auto* right = new QWidget(m_body);
    right->setObjectName(QStringLiteral("roomMain"));
    auto* rightCol = new QVBoxLayout(right);
    rightCol->setContentsMargins(0, 0, 0, 0);
    rightCol->setSpacing(0);
    m_stage = new QWidget(right);
    m_stage->setObjectName(QStringLiteral("roomStage"));
    m_stage->setAutoFillBackground(true);
    // The stage has no layout: its layers lie on top of each other and placeStageLayers() sets
    // their geometry. This filter reports the stage's own resizes, which also happen when the page
    // keeps its size, for instance when the reply box opens and the strip grows.
    m_stage->installEventFilter(this);
    m_stageBackdrop = new StageBackdrop(m_stage);
    buildChatColumn();
    buildFloatingReactions();
    m_boost = new BoostChip(m_stage);
    m_announce = new cosmetics::AnnouncementBanner(m_stage);
    connect(m_announce, &cosmetics::AnnouncementBanner::closeRequested, this, [this] {
        // redraw() hands m_announcement to the banner each time, so the text has to be cleared
        // here; otherwise the next redraw would bring the closed banner back.
        m_announcement.reset();
        redraw();
    });
    rightCol->addWidget(m_stage, 1);

    // Control strip.
    auto* strip = new BarSurface(right);
    m_strip = strip;
    m_strip->setObjectName(QStringLiteral("roomBottomStrip"));
    auto* stripCol = new QVBoxLayout(m_strip);
    stripCol->setContentsMargins(0, 0, 0, 4);
    stripCol->setSpacing(0);
    m_replyBox = new QWidget(m_strip);
    m_replyBox->setObjectName(QStringLiteral("replyPreview"));
    m_replyBox->setStyleSheet(QStringLiteral("#replyPreview{background: rgba(0,0,0,0.06); border-radius: 8px; "
                                             "border-left: 3px solid #448AFF;}"));
    auto* replyRow = new QHBoxLayout(m_replyBox);
    replyRow->setContentsMargins(8, 4, 4, 4);
    auto* replyIcon = new QLabel(m_replyBox);
    replyIcon->setPixmap(roomIcon(QStringLiteral("reply"), QColor(0x44, 0x8A, 0xFF), 16));
    auto* replyTexts = new QVBoxLayout;
    m_replyTitle = new QLabel(m_replyBox);
    m_replyTitle->setTextFormat(Qt::PlainText);
    m_replyTitle->setStyleSheet(QStringLiteral("color:#448AFF;font-size:11px;font-weight:700;"));
    m_replyText = new QLabel(m_replyBox);
    m_replyText->setTextFormat(Qt::PlainText);
    m_replyText->setStyleSheet(QStringLiteral("font-size:12px;"));
    replyTexts->addWidget(m_replyTitle);
    replyTexts->addWidget(m_replyText);
    auto* replyClose = new QToolButton(m_replyBox);
    replyClose->setObjectName(QStringLiteral("replyClose"));
    replyClose->setAutoRaise(true);
    replyClose->setIcon(QIcon(roomIcon(QStringLiteral("close"), QColor(0x61, 0x61, 0x61), 18)));
    connect(replyClose, &QToolButton::clicked, this, &RoomScreen::clearReply);
    replyRow->addWidget(replyIcon);
    replyRow->addSpacing(6);
    replyRow->addLayout(replyTexts, 1);
    replyRow->addWidget(replyClose);
    auto* replyOuter = new QHBoxLayout;
    replyOuter->setContentsMargins(8, 4, 8, 0);
    replyOuter->addWidget(m_replyBox);
    stripCol->addLayout(replyOuter);
    m_replyBox->hide();

    auto* controls = new QWidget(m_strip);
    controls->setObjectName(QStringLiteral("stripControls"));
    // Set explicitly, because retranslate() turns the surrounding column to right to left for
    // Arabic and a child without its own direction would follow.
    controls->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(0);
    auto button = [&](const char* name) {
        auto* b = new StripButton(controls);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_micButton = button("micButton");
    m_micButton->setToolTip(QStringLiteral("mic"));
    connect(m_micButton, &QToolButton::clicked, this, [this] { core::spawn(toggleMic()); });
    m_cameraButton = button("cameraButton");
    m_cameraButton->setPicture(roomIcon(QStringLiteral("camera"), QColor(0x1E, 0x88, 0xE5), 30), 30);
    connect(m_cameraButton, &QToolButton::clicked, this, [this] { core::spawn(toggleCamera()); });
    row->addWidget(m_micButton, 0, Qt::AlignVCenter);
    row->addWidget(m_cameraButton, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    m_composer = new QPlainTextEdit(controls);
    m_composer->setObjectName(QStringLiteral("roomComposer"));
    m_composer->setFixedHeight(52);
    m_composer->setMaximumWidth(560);
    m_composer->setTabChangesFocus(true);
    m_composer->setStyleSheet(QStringLiteral("QPlainTextEdit{background: white; border: none; border-radius: 12px; "
                                             "padding: 6px 14px; font-size: 15px;}"));
    m_composer->document()->setDocumentMargin(8);
    // Enter and the send button below start the same coroutine, so both ways of sending obey the
    // same rules.
    new ChatSendOnEnter(m_composer, [this] { core::spawn(sendComposerText()); });
    row->addWidget(m_composer, 1, Qt::AlignVCenter);
    row->addSpacing(4);
    m_reactionsButton = button("reactionsButton");
    m_reactionsButton->setPicture(roomIcon(QStringLiteral("reactions"), QColor(0x2A, 0xDF, 0xFF), 26), 26);
    connect(m_reactionsButton, &QToolButton::clicked, this, [this] {
        core::spawn(m_session->sendMusicReaction());
    });
    m_quickButton = button("quickPhrasesButton");
    m_quickButton->setPicture(roomIcon(QStringLiteral("quick"), QColor(0xFF, 0xB3, 0x00), 36));
    connect(m_quickButton, &QToolButton::clicked, this, [this] { core::spawn(openQuickPhrases()); });
    m_emojiButton = button("emojiButton");
    m_emojiButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/emoji.webp"), 36));
    connect(m_emojiButton, &QToolButton::clicked, this, &RoomScreen::toggleEmojiPanel);
    m_sendButton = button("sendButton");
    m_sendButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/send.webp"), 36));
    connect(m_sendButton, &QToolButton::clicked, this, [this] { core::spawn(sendComposerText()); });
    for (StripButton* b : {m_reactionsButton, m_quickButton, m_emojiButton, m_sendButton})
        row->addWidget(b, 0, Qt::AlignVCenter);
    row->addStretch(0);
    stripCol->addWidget(controls);
    rightCol->addWidget(m_strip);
    buildMediaControls(row, rightCol);
    bodyRow->addWidget(right, 1);
    col->addWidget(m_body, 1);

    // A child of the page itself, outside the scaffold, and created last, so it lies above the
    // scaffold. eventFilter() relies on this split to tell the overlay's own buttons from the page
    // beneath.
    m_overlay = new DisconnectedOverlay(this);
    connect(m_overlay, &DisconnectedOverlay::rejoinRequested, this, [this] { core::spawn(rejoin()); });
    connect(m_overlay, &DisconnectedOverlay::leaveRequested, this, &RoomScreen::confirmLeave);
}

void RoomScreen::resizeEvent(QResizeEvent* event)
{
    core::Page::resizeEvent(event);
    placeStageLayers();
}

// init() installs this filter on the application, so it sees events of widgets outside the page
// too, and each branch must check the receiver. Returning true swallows the event. The test of
// m_overlay covers events that reach the stage's filter while the layout is still being built.
bool RoomScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_stage && event->type() == QEvent::Resize)
        placeStageLayers();
    // While the disconnected layer is up, no key reaches the page beneath it.
    if (m_overlay && m_overlay->isVisible() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)) {
        // Keys for the page or something inside the scaffold stop here. The overlay's buttons are
        // not descendants of the scaffold, so they can still be worked from the keyboard.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || m_scaffold->isAncestorOf(w)))
            return true;
    }
    // The page's hardware keyboard handler while the page exists, whatever has the focus: the
    // event's first receiver (the focus widget, else the window) is asked once.
    if (event->type() == QEvent::KeyPress) {
        QWidget* first = QApplication::focusWidget();
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (first ? w == first : w->isWindow()) && onQuickPhraseKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return core::Page::eventFilter(watched, event);
}

// F1 to F10 stand for the phrases 0 to 9: F3 gives index 2. A slot past the end of the list or
// holding just blanks returns false, so the key goes on to its normal receiver. Auto-repeat is
// refused, so holding a key down sends one phrase.
bool RoomScreen::onQuickPhraseKey(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || event.key() < Qt::Key_F1 ||
        event.key() > Qt::Key_F10)
        return false;
    const int index = event.key() - Qt::Key_F1;
    if (index >= m_quickPhrases.size() || m_quickPhrases.at(index).trimmed().isEmpty())
        return false;
    core::spawn(sendQuickText(m_quickPhrases.at(index).trimmed()));
    return true;
}

// Gives the stage's layers their places and their stacking: backdrop at the bottom, chat filling
// the stage, chip and announcement on top. It runs after stage and page resizes and at the end of
// redraw(), as the chip's width changes with its content.
void RoomScreen::placeStageLayers()
{
    const QRect r = m_stage->rect();
    m_stageBackdrop->setGeometry(r);
    m_stageBackdrop->lower();
    m_chat->setGeometry(r);
    placeFloatingReactions(r);
    const QSize chip = m_boost->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The chip keeps 12 from the trailing edge. On a stage 800 wide with a chip of 90 it starts at
    // 800 - 90 - 12 = 698; from right to left it starts at 12.
    m_boost->setGeometry(rtl ? 12 : r.width() - chip.width() - 12, 12, chip.width(), chip.height());
    m_announce->setHome(QRect(0, 8, r.width(), 0));
    m_boost->raise();
    m_announce->raise();
}

void RoomScreen::keyPressEvent(QKeyEvent* event)
{
    // A plain back request asks first.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        confirmLeave();
        event->accept();
        return;
    }
    core::Page::keyPressEvent(event);
}

// ---------------------------------------------------------------- lifecycle

void RoomScreen::init()
{
    // The order in init() matters: signals, callbacks and the session's profile are in place
    // before connect() is started, so news from the connection finds its receivers and the session
    // knows my settings. The application-wide filter set here is removed again in the destructor.
    qApp->installEventFilter(this);
    loadQuickPhrases();
    core::spawn(restoreAudio());
    if (!m_lowPower)
        m_micRing.start();
    connect(&m_micRing, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_micStrip->setRingPosition(v.toDouble()); });
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_delegate->setPulse(v.toDouble());
        // The pulse ticks many times a second, so an empty list is not repainted for it.
        if (m_model->rowCount() > 0)
            m_panel->list()->viewport()->update();
    });
    connect(m_session.get(), &RoomSessionController::changed, this, [this](RoomSessionController::Changes what) {
        // Microphone news alone (a "mic_state", its countdown, its reset), not a full redraw.
        if (what == RoomSessionController::Changes(RoomSessionController::Change::mic))
            ++m_micStateEpoch;
        // The two counters mark live news: a change of exactly "mic" raises one, and a moderation
        // change that is not the blanket "all" raises the other. fetchBlocks() and fetchMicState()
        // compare them before and after a request to see whether their answer was overtaken. They
        // are raised before onSessionChanged(), which may start such a fetch.
        if (what.testFlag(RoomSessionController::Change::moderation) && what != RoomSessionController::Changes(RoomSessionController::Change::all))
            ++m_blocksEpoch;
        onSessionChanged();
        followMicBusy();
    });
    if (m_ctx.watchRequests)
        connect(m_ctx.watchRequests, &WatchRequests::changed, this, &RoomScreen::onSessionChanged);
    if (m_ctx.connectivity) {
        connect(m_ctx.connectivity, &core::ConnectivityMonitor::changed, this, &RoomScreen::onConnectivityChanged);
        // The signal tells of changes alone, so the present status is passed on once by hand; a
        // page opened while offline would otherwise not know it.
        onConnectivityChanged();
    }
    registerCallbacks();
    // Put off to the next turn of the event loop, when the constructor is done. With the page as
    // context object the call is dropped if the page goes first.
    if (auto np = m_join.nowPlaying())
        QTimer::singleShot(0, this, [this, np] { onNowPlaying(np); });
    core::spawn(m_music->setMusicDisabled(m_ctx.settings.current().disableMusic));
    connect(m_music.get(), &music::MusicController::changed, this, &RoomScreen::redrawMusicButton);
    // A settings change reaches three places: the session's profile, the music controller and the
    // widgets. The music switch is taken from the new value passed with the signal.
    connect(&m_ctx.settings, &core::AppSettingsNotifier::changed, this, [this](const core::AppSettings& next) {
        applySettingsToSession();
        core::spawn(m_music->setMusicDisabled(next.disableMusic));
        redraw();
    });
    // A reference into the session, filled step by step from here on. The fields have to be set
    // before connect() is started below, because the session works from this profile and not from
    // the join record.
    RoomSessionController::Profile& profile = m_session->profile();
    m_session->setMyAccess(m_access);
    profile.roomPmAccess = m_settings.accessPrivate;
    applySettingsToSession();
    // A page without a join record has no room to ask about: no calls at all.
    const bool inRoom = m_join.canConnect();
    if (inRoom)
        core::spawn(loadMyRoleColor());
    applyWelcomeToSession();
    profile.myEntryEffect = m_join.entryEffect();
    profile.myRoyalEntry = m_join.royalEntry();
    profile.myIsRoyal = m_join.isRoyal();
    if (inRoom)
        core::spawn(loadRocketStatus());
    profile.myCardDesign = m_join.cardDesign();
    profile.myName = m_join.myName();
    if (m_join.canConnect()) {
        // An empty room name is passed as no name, so the session can tell the two apart from a
        // real one.
        const std::optional<QString> name = m_join.roomName().isEmpty() ? std::nullopt
                                                                        : std::optional<QString>(m_join.roomName());
        const QString token = m_join.token();
        // Dereferencing url() rests on canConnect() having been true just above.
        const QString url = *m_join.url();
        core::spawn(m_session->connect(name, token, url));
    }
    // After the first frame: the room's games poll at once and every 5 s; the expiry notice.
    QTimer::singleShot(0, this, [self = QPointer<RoomScreen>(this), inRoom] {
        // Page and games are tested again here, because this runs one turn later and the page may
        // have been closed by then.
        if (self && inRoom && self->m_games)
            self->m_games->startPolling();
        if (self && inRoom)
            core::spawn(self->showExpiryWarning());
    });
    redraw();
}

// The session keeps these functions, so they hold a QPointer and test it instead of trusting the
// page's lifetime. Most hand their value to one method of the page. Where a game covers the room,
// some of them show a notice instead.
void RoomScreen::registerCallbacks()
{
    QPointer<RoomScreen> self(this);
    auto& cb = m_session->callbacks();
    cb.onCamAccess = [self](QString level) {
        if (self)
            self->setCameraAccess(level);
    };
    cb.onPmAccess = [self](QString level) {
        if (self)
            self->setPrivateAccess(level);
    };
    cb.onMicAccess = [self](QString level) {
        if (self)
            self->setMicAccess(level);
    };
    cb.onReaction = [self](QString name, QString emoji) {
        if (self)
            self->onReaction(name, emoji);
    };
    cb.onMicOpenFailed = [self] {
        if (self)
            self->message(QStringLiteral("mic_open_failed_desktop"));
    };
    cb.onBackground = [self](QString bg) {
        if (self)
            self->setBackground(bg);
    };
    cb.onBarColors = [self](QVariantMap colors) {
        if (self)
            self->setBarColors(colors);
    };
    cb.onMusic = [self](std::optional<QVariantMap> np) {
        if (self)
            self->onNowPlaying(np);
    };
    cb.onSystemLine = [self](QString kind, QString name) {
        // A join is announced as a notice just while a game covers the chat; blank names are left
        // out.
        if (self && kind == QLatin1String("join") && self->gameInFront() && !name.trimmed().isEmpty() &&
            self->m_ctx.notices)
            self->m_ctx.notices->show(QStringLiteral("🚪 ") + name + QStringLiteral(" دخل الغرفة"), name);
    };
    cb.onRocket = [self](QString by, std::optional<QString> until) {
        if (self)
            self->onRocket(by, until);
    };
    cb.onGlobalRocket = [self](QString by, QString roomName) {
        if (self)
            self->onGlobalRocket(by, roomName);
    };
    cb.onAnnounce = [self](QString text) {
        if (!self)
            return;
        // The text is stored even with a game in front. The notice serves the player now, and the
        // banner is there on the return to the room.
        self->m_announcement = text;
        if (self->gameInFront() && self->m_ctx.notices)
            self->m_ctx.notices->show(QStringLiteral("📢 ") + text);
        self->redraw();
    };
    cb.onRoleUpdate = [self](QString role, std::optional<QString> key, QStringList perms) {
        if (self)
            self->onRoleUpdate(role, key, perms);
    };
    cb.onPrivateRefused = [self](QString name) {
        if (self)
            core::showMessageDialog(self->rootWindow(), name + QStringLiteral(": ") + self->translator().tr("private_refused"),
                                    self->language());
    };
}

// Copies my settings into the session's profile, which the session reads instead of the settings
// themselves. It runs at the start and after each settings change. The colour key comes from
// m_access, so m_access has to be up to date before the call.
void RoomScreen::applySettingsToSession()
{
    const core::AppSettings& s = m_ctx.settings.current();
    RoomSessionController::Profile& p = m_session->profile();
    p.myTextColor = s.fontColor;
    p.myColorKey = m_access.colorKey;
    // A policy other than the two named ones ends as "none", the strictest of the three texts.
    p.myPrivatePolicy = s.privatePolicy == core::PrivatePolicy::everyone     ? QStringLiteral("everyone")
                        : s.privatePolicy == core::PrivatePolicy::moderators ? QStringLiteral("moderators")
                                                                             : QStringLiteral("none");
    p.soundJoinLeave = s.sndJoinLeave;
    p.soundSpeaker = s.sndSpeaker;
    p.soundPrivate = s.sndPrivate;
    p.vibratePrivate = s.vibPrivate;
    p.entryEffectsEnabled = s.entryFx;
}

void RoomScreen::applyWelcomeToSession()
{
    RoomSessionController::Profile& p = m_session->profile();
    p.welcomeText = m_settings.welcomeMessage.text;
    p.welcomeBg = m_settings.welcomeMessage.bg;
    p.welcomeFg = m_settings.welcomeMessage.fg;
}

void RoomScreen::onConnectivityChanged()
{
    // Just the offline status counts as down; another status, such as one not yet known, leaves
    // the session running as if online.
    if (m_ctx.connectivity)
        m_session->setNetDown(m_ctx.connectivity->status() == core::NetStatus::offline);
}

void RoomScreen::followMicBusy()
{
    // The music controller hears of transitions, not states. The readings false, true, true, false
    // give two calls: busy at the second and free at the fourth.
    const bool busy = m_session->isAnyMicActive();
    if (busy != m_musicMicBusy) {
        m_musicMicBusy = busy;
        core::spawn(m_music->setMicBusy(busy));
    }
}

// The central reaction to session news. It runs often and for unrelated reasons, so each step must
// bear repetition: flags and slots remember what was already asked for, shown or handled. The
// order is fetches, drawing, watch requests, exit, and then the warning and entry effects, which
// are skipped once the exit path has run.
void RoomScreen::onSessionChanged()
{
    if (m_disposed)
        return;
    const bool connected = m_session->connState() == RoomConnState::connected;
    // Set once and not cleared on an outage; connectionDisplay() passes it on, so a first
    // connection can be told from a lost one.
    if (connected && !m_connectedOnce)
        m_connectedOnce = true;
    // The blocks and the microphone state are fetched again after every (re)connection: the
    // outage emptied the seats, and blocks given meanwhile would be missed.
    const bool live = liveForFetches();
    // Clearing both flags while the connection is down is what makes the next live moment fetch
    // again.
    if (!live) {
        m_blocksRequested = false;
        m_micStateRequested = false;
    }
    if (live && !m_blocksRequested) {
        m_blocksRequested = true;
        // The blocks in the join record bridge the time until the first answer. They are applied
        // at the first connection alone; after an outage they would be old and could overwrite
        // newer ones.
        const QVariantMap given = m_join.blocks();
        if (!given.isEmpty() && !m_joinBlocksApplied)
            m_session->applyBlocks(QJsonObject::fromVariantMap(given));
        m_joinBlocksApplied = true;
        core::spawn(fetchBlocks());
    }
    if (live && !m_micStateRequested) {
        m_micStateRequested = true;
        core::spawn(fetchMicState());
    }
    countChatLines();
    // While a royal entry plays, ordinary session news does not redraw the page. Handlers that
    // call redraw() themselves still do.
    if (!m_royalEntryOverlay)
        redraw();
    handleWatchRequests();
    // The flag is set inside runExitPath(), so later notifications do not start it again. The
    // return matters, because the page may already be gone after it.
    if (m_session->exitBy() && !m_exitHandled) {
        runExitPath();
        return;
    }
    const core::Translator t = translator();
    if (m_session->warningText()) {
        // The text is copied and the warning taken before the dialog opens. A further notification
        // then finds no pending warning and opens no second dialog.
        const QString text = *m_session->warningText();
        m_session->takeWarning();
        new RoomChoiceDialog(*rootWindow(),
                             {QStringLiteral("warning"), QStringLiteral("warning"), QColor(0xFF, 0xB3, 0x00),
                              t.tr("warn"), text, {{t.tr("enter"), {}, true}}},
                             {});
    }
    // While one orange entry is on screen a new one stays pending and is looked at again with the
    // next session change. The name is copied because takeEntryEffect() below consumes the pending
    // effect, whichever way it was shown.
    if (m_session->pendingEntryEffectName() && !m_orangeEntryOverlay) {
        const QString name = *m_session->pendingEntryEffectName();
        if (gameInFront()) {
            if (m_ctx.notices)
                m_ctx.notices->show(QStringLiteral("🟠 ") + name + QStringLiteral(" دخل الغرفة"), name);
        } else {
            showOrangeEntry();
        }
        m_session->takeEntryEffect();
    }
    // Royal entries queue up. With a game in front the entry becomes a notice and leaves the queue
    // at once; otherwise it stays at the head while its overlay plays, and the overlay's end
    // callback removes it.
    if (auto name = m_session->nextRoyalEntry(); name && !m_royalEntryOverlay) {
        if (gameInFront()) {
            if (m_ctx.notices)
                m_ctx.notices->show(QStringLiteral("👑 ") + *name + QStringLiteral(" دخل الغرفة"), *name);
            m_session->popRoyalEntry();
        } else {
            showRoyalEntry();
        }
    }
}

// Being connected is not enough: during a reconnect or with the network down an answer could
// describe a room state that the outage has already made void.
bool RoomScreen::liveForFetches() const
{
    return m_session->connState() == RoomConnState::connected && !m_session->reconnecting() && !m_session->netDown();
}

// Opens one dialog per pending request. m_shownWatchRequests remembers whose dialog was opened, so
// the frequent calls from onSessionChanged() do not repeat it.
void RoomScreen::handleWatchRequests()
{
    if (!m_ctx.watchRequests)
        return;
    const auto pending = m_ctx.watchRequests->pendingRequestsCopy();
    QSet<QString> ids;
    for (const auto& r : pending)
        ids.insert(r.identity);
    // Whoever is no longer pending is forgotten. If a member asks, withdraws and asks again, the
    // second request therefore opens a new dialog. erase() returns the next position, which keeps
    // the loop valid.
    for (auto it = m_shownWatchRequests.begin(); it != m_shownWatchRequests.end();)
        it = ids.contains(*it) ? std::next(it) : m_shownWatchRequests.erase(it);
    const core::Translator t = translator();
    for (const auto& r : pending) {
        if (m_shownWatchRequests.contains(r.identity))
            continue;
        // Recorded before the dialog is created, so a notification caused by opening it does not
        // open another.
        m_shownWatchRequests.insert(r.identity);
        QPointer<WatchRequests> source(m_ctx.watchRequests);
        const QString id = r.identity;
        const QString name = m_session->displayName(id);
        // Opened without a nested loop: notifications during the dialog find it already shown.
        new RoomChoiceDialog(*rootWindow(),
                             {QStringLiteral("watchRequest"), QStringLiteral("incoming"), QColor(0x1E, 0x88, 0xE5),
                              {}, t.tr("cam_req_incoming") + QStringLiteral(": ") + name,
                              {{t.tr("cam_req_deny"), QColor(0xE5, 0x39, 0x35), false},
                               {t.tr("cam_req_approve"), QColor(0x43, 0xA0, 0x47), false}}},
                             [source, id](int choice) {
                                 if (!source)
                                     return;
                                 // 0 is the deny button and 1 the approve button. Dismissing gives
                                 // -1, which answers neither way: the request stays pending and,
                                 // being in the shown set, is not asked again.
                                 if (choice == 0)
                                     source->denyWatch(id);
                                 else if (choice == 1)
                                     source->approveWatch(id);
                             });
    }
}

// Ends the stay after the room has put me out: leave the session, close the page, then explain on
// the window that remains. What the explanation needs is copied into locals first.
void RoomScreen::runExitPath()
{
    m_exitHandled = true;
    const QString by = m_session->exitBy().value_or(QString());
    const bool banned = m_session->exitBanned();
    const bool evacuated = m_session->exitEvacuated();
    const bool replaced = m_session->exitSessionReplaced();
    core::spawn(m_session->leave());
    // The window is fetched before closePage(), which may take the page down. From there on just
    // the locals are used, and the QPointer tells whether the window itself survived.
    QPointer<QWidget> window = rootWindow();
    const core::Translator t = translator();
    const core::AppLang lang = language();
    closePage();
    if (!window)
        return;
    if (banned) {
        QString text = t.tr("you_were_banned");
        if (!by.isEmpty())
            text += QLatin1Char(' ') + t.tr("by") + QLatin1Char(' ') + by;
        // Opened on the next turn of the event loop, after the page has been closed. The window is
        // the context object, so the call is dropped if it is destroyed in between.
        QTimer::singleShot(0, window, [window, text, t] {
            if (window)
                new RoomChoiceDialog(*window,
                                     {QStringLiteral("banned"), QStringLiteral("block"), QColor(0xE5, 0x39, 0x35), {},
                                      text, {{t.tr("ok"), {}, true}}},
                                     {});
        });
        return;
    }
    QString text;
    // The order decides when several flags are set: a replaced session comes first, then an
    // evacuation, then a kick. The name of whoever did it is shown for a kick, and an empty name
    // gives the plain sentence.
    if (replaced)
        text = t.tr("session_replaced");
    else if (evacuated)
        text = t.tr("evacuated_by_admin");
    else if (!by.isEmpty())
        text = t.tr("you_were_kicked") + QStringLiteral(" — ") + t.tr("by") + QStringLiteral(": ") + by;
    else
        text = t.tr("you_were_kicked");
    core::showMessageDialog(window, text, lang);
}

void RoomScreen::onRoleUpdate(const QString& role, const std::optional<QString>& colorKey, const QStringList& permissions)
{
    message(role == QLatin1String("guest") && !colorKey ? QStringLiteral("role_removed_notice")
                                                        : QStringLiteral("role_updated_notice"));
    // Without a key the old colour must go before applyAccess(). With a key it is kept until
    // loadMyRoleColor() brings the new one.
    if (!colorKey)
        m_myRoleColorHex.reset();
    applyAccess({role, QSet<QString>(permissions.begin(), permissions.end()), colorKey});
    core::spawn(loadMyRoleColor());
}

void RoomScreen::onRocket(const QString&, const std::optional<QString>& until)
{
    if (gameInFront()) {
        if (m_ctx.notices)
            m_ctx.notices->show(QStringLiteral("🚀 أُطلق صاروخ في الغرفة"));
    } else {
        showRocketOverlay();
    }
    // The countdown starts even when a game hid the rocket. A missing or unreadable time means no
    // countdown.
    if (auto ms = parseTimeMs(until))
        startBoostCountdown(*ms);
}

// Plays the rocket over the whole window. The overlay clears its slot through onDone; a second
// rocket replaces the first one.
void RoomScreen::showRocketOverlay()
{
    QPointer<RoomScreen> self(this);
    cosmetics::RocketOverlay::Params params;
    params.muted = !m_ctx.settings.current().sndRocket;
    params.onDone = [self] {
        if (self && self->m_rocketOverlay) {
            self->m_rocketOverlay->deleteLater();
            self->m_rocketOverlay = nullptr;
        }
    };
    QWidget* window = rootWindow();
    auto* overlay = new cosmetics::RocketOverlay(m_ctx.sessionServices.scheduler, entrySources().players,
                                                 m_ctx.rocketSounds, std::move(params), window);
    overlay->setGeometry(window->rect());
    overlay->show();
    overlay->raise();
    replaceRootOverlay(m_rocketOverlay, overlay);
    // Started last, after the slot is filled: onDone looks for the overlay in the slot, so an end
    // reported straight away still finds it there and has it deleted.
    overlay->start();
}

void RoomScreen::onGlobalRocket(const QString& byName, const QString& roomName)
{
    // With a game in front the banner is dropped altogether, without a notice in its place.
    if (gameInFront())
        return;
    QString title = translator().tr("rocket_fired_by");
    // The translated sentence carries a {name} placeholder. An empty name is replaced by the
    // crown, so the sentence does not end up with a gap.
    title.replace(QStringLiteral("{name}"), byName.isEmpty() ? QStringLiteral("👑") : byName);
    QPointer<RoomScreen> self(this);
    auto* banner = new cosmetics::SlidingBanner(title, roomName,
                                                [self] {
                                                    if (self && self->m_globalRocketBanner) {
                                                        self->m_globalRocketBanner->deleteLater();
                                                        self->m_globalRocketBanner = nullptr;
                                                    }
                                                },
                                                *rootWindow());
    replaceRootOverlay(m_globalRocketBanner, banner);
    banner->start();
}

// Shows the orange entry over the window. The non-empty slot is also what keeps onSessionChanged()
// from starting a second one; it is emptied when the layer reports its end.
void RoomScreen::showOrangeEntry()
{
    QPointer<RoomScreen> self(this);
    auto* layer = EntryOverlayLayer::orange(*rootWindow(), entrySources(), m_ctx.backendUrl, [self] {
        if (self && self->m_orangeEntryOverlay) {
            self->m_orangeEntryOverlay->deleteLater();
            self->m_orangeEntryOverlay = nullptr;
        }
    });
    replaceRootOverlay(m_orangeEntryOverlay, layer);
    layer->start();
}

// Plays the head of the queue. The item is copied, so the layer does not depend on the queue while
// it plays, and it is not removed here but when the layer ends.
void RoomScreen::showRoyalEntry()
{
    if (m_session->royalEntryQueue().isEmpty())
        return;
    const RoyalEntryItem item = m_session->royalEntryQueue().first();
    QPointer<RoomScreen> self(this);
    auto* layer = EntryOverlayLayer::royal(*rootWindow(), entrySources(), item, !m_ctx.settings.current().sndRoyalEntry,
                                           [self] {
                                               if (!self || self->m_closed)
                                                   return;
                                               if (self->m_royalEntryOverlay)
                                                   self->m_royalEntryOverlay->deleteLater();
                                               // deleteLater() leaves the pointer set until the
                                               // event loop deletes the layer, so the slot is
                                               // emptied by hand. It must be empty before
                                               // popRoyalEntry(): a change reported from there
                                               // reaches onSessionChanged(), which starts the next
                                               // entry just when the slot is free.
                                               self->m_royalEntryOverlay = nullptr;
                                               self->m_session->popRoyalEntry();
                                           });
    replaceRootOverlay(m_royalEntryOverlay, layer);
    layer->start();
}

// Returns null when the page cannot be pushed or the member has no id. The overlay sources and
// picture cache are the room's own, so the profile page plays and loads through the same services.
QWidget* RoomScreen::openProfile(const QString& userId)
{
    if (!m_ctx.pushPage || userId.isEmpty())
        return nullptr;
    const std::optional<QString> me = m_session->localIdentity();
    const EntryOverlayLayer::Sources sources = entrySources();
    profile::ProfileScreen::Services services{m_ctx.api, translator()};
    services.entryFiles = sources.files;
    services.entryPlayers = sources.players;
    services.pictures = m_ctx.pictureCache;
    services.frames = m_ctx.frames;
    services.router = m_ctx.router;
    // The SFU identity is the backend user id: it is what "liked_by" holds.
    auto* page = new profile::ProfileScreen(std::move(services), {userId, me == userId, m_join.myName().value_or(QString()),
                                                                  m_session.get(), me.value_or(QString())});
    // Pushed before loading starts, so the page is on screen while its content is still on the
    // way.
    m_ctx.pushPage(QStringLiteral("/profile"), page);
    core::spawn(page->load());
    return page;
}

EntryOverlayLayer::Sources RoomScreen::entrySources() const
{
    cosmetics::EntryEffectOverlay::FileSource files = m_ctx.entryFiles;
    // A context without a file source gets one that answers "no file" to each request. The
    // overlays can then call it without a test of their own.
    if (!files)
        files = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    cosmetics::EffectPlayerFactory players = m_ctx.entryPlayers;
    if (!players)
        players = cosmetics::EffectVideoPlayer::factory();
    return {m_ctx.sessionServices.scheduler, std::move(files), std::move(players)};
}

void RoomScreen::replaceRootOverlay(QPointer<QWidget>& slot, QWidget* overlay)
{
    // Deleted later, not at once, because the old overlay may be in the middle of an event or of
    // its own callback when it is replaced.
    if (slot)
        slot->deleteLater();
    slot = overlay;
}

// Redraws the chip once a second until the time is over. A new rocket simply calls this again: the
// pending tick is dropped first, so two countdowns do not run side by side.
void RoomScreen::startBoostCountdown(qint64 untilMs)
{
    m_boostTimer.reset();
    m_boostUntil = untilMs;
    redraw();
    QPointer<RoomScreen> self(this);
    // The function has to schedule itself again, so it lives in a shared pointer. It holds itself
    // weakly, as a strong reference would form a cycle and never be freed. The scheduled lambdas
    // hold it strongly, which keeps it alive exactly while a tick is pending or running.
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [self, weak = std::weak_ptr<std::function<void()>>(tick)] {
        auto again = weak.lock();
        if (!self || !again)
            return;
        // With an end at 5000 ms and a tick at 4500 the chip is redrawn and another tick is set;
        // the one at 5500 is past the end, clears the time and schedules nothing more. A tick at
        // exactly 5000 still counts as running.
        if (!self->m_boostUntil || self->m_ctx.sessionServices.scheduler.nowMs() > *self->m_boostUntil) {
            self->m_boostUntil.reset();
            self->redraw();
            return;  // the handle is replaced or dropped with the page
        }
        self->redraw();
        self->m_boostTimer = self->m_ctx.sessionServices.scheduler.after(1s, [again] { (*again)(); });
    };
    m_boostTimer = m_ctx.sessionServices.scheduler.after(1s, [tick] { (*tick)(); });
}

// Reached from the Escape key and the disconnected overlay. The flag keeps a second request from
// stacking another dialog on the first.
void RoomScreen::confirmLeave()
{
    if (m_leaveConfirmOpen)
        return;
    m_leaveConfirmOpen = true;
    const core::Translator t = translator();
    QPointer<RoomScreen> self(this);
    new RoomChoiceDialog(*rootWindow(),
                         {QStringLiteral("leaveConfirm"), std::nullopt, {}, {}, t.tr("leave_confirm_body"),
                          {{t.tr("cancel"), {}, false}, {t.tr("leave"), QColor(0xE5, 0x39, 0x35), true}}},
                         [self](int choice) {
                             if (!self)
                                 return;
                             // Runs for each answer, including -1 from a dismissed dialog; without
                             // that the question could not be asked again.
                             self->m_leaveConfirmOpen = false;
                             if (choice == 1)
                                 core::spawn(self->leaveRoom());
                         });
}

// Waits for the session to leave before the page closes. The page may go during the wait, hence
// the test before it is used again.
QCoro::Task<> RoomScreen::leaveRoom()
{
    QPointer<RoomScreen> self(this);
    co_await m_session->leave();
    if (self)
        self->closePage();
}

// May be called from several paths, such as leaving, being put out and a rejoin without a name;
// m_closed lets the first one through.
void RoomScreen::closePage()
{
    if (m_closed)
        return;
    m_closed = true;
    hide();
    // The last statement on purpose: the context's function may destroy the page, so nothing here
    // may touch a member afterwards.
    if (m_ctx.closePage)
        m_ctx.closePage();
}

QWidget* RoomScreen::rootWindow() const
{
    // The first answer is remembered, so overlays and dialogs keep using the same window. When
    // there is none to use, the page itself serves, and callers get a non-null widget.
    if (!m_window)
        const_cast<RoomScreen*>(this)->m_window = window();
    return m_window ? m_window.data() : const_cast<RoomScreen*>(this);
}

bool RoomScreen::gameInFront() const { return m_ctx.games && m_ctx.games->isGameInFront(); }

core::AppLang RoomScreen::language() const { return m_ctx.settings.current().lang; }

void RoomScreen::message(const QString& key, bool isError)
{
    core::showMessageDialog(rootWindow(), translator().tr(key), language(), {}, isError);
}

// ---------------------------------------------------------------- calls

// Both fetches race the room's live packets: an answer overtaken by live news of its kind is
// stale, and is asked for again (a few times at most) instead of replacing the newer state.
QCoro::Task<> RoomScreen::fetchBlocks()
{
    // What is needed across the waits is taken into locals before the first one. The API client is
    // a reference from the context, so it has to outlive the request.
    QPointer<RoomScreen> self(this);
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    try {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const quint64 epoch = m_blocksEpoch;
            const QJsonObject blocks = co_await RoomApi(api).roomBlocks(roomId);
            // The page must be tested first after a wait, before a single member is read.
            if (!self || self->m_disposed)
                co_return;
            // If the connection dropped meanwhile, the answer is discarded without another try;
            // onSessionChanged() has cleared its flag and will fetch again when the room is live.
            if (!self->liveForFetches())
                co_return;
            // Suppose the counter was 4 at the request. Still 4 means that no live change came in,
            // and the answer is applied. At 5 it is out of date and the loop asks again; after
            // three such answers nothing is applied and the state from the live packets stands.
            if (self->m_blocksEpoch == epoch) {
                self->m_session->applyBlocks(blocks);
                co_return;
            }
        }
    } catch (const std::exception& e) {
        // A failure ends the attempts. The request flag stays set, so the next try comes with the
        // next connection.
        qCInfo(lcRoomScreen) << "blocks fetch failed (ignored):" << e.what();
    }
}

// The same scheme as fetchBlocks(), measured against the microphone's own counter, so a moderation
// packet does not make this answer stale.
QCoro::Task<> RoomScreen::fetchMicState()
{
    QPointer<RoomScreen> self(this);
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    try {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const quint64 epoch = m_micStateEpoch;
            const QJsonObject state = co_await RoomApi(api).fetchMicState(roomId);
            if (!self || self->m_disposed)
                co_return;
            if (!self->liveForFetches())
                co_return;
            if (self->m_micStateEpoch == epoch) {
                self->m_session->applyMicState(state, false);
                co_return;
            }
        }
    } catch (const std::exception& e) {
        qCInfo(lcRoomScreen) << "mic state fetch failed (ignored):" << e.what();
    }
}

std::optional<QVariantMap> RoomScreen::activeGame() const
{
    if (!m_games || !m_games->activeGame())
        return std::nullopt;
    return m_games->activeGame()->toVariantMap();
}

std::optional<QString> RoomScreen::avatarOf(const QString& uid) const { return m_session->avatarOf(uid); }

void RoomScreen::showGameSnack(const QString& text, std::chrono::milliseconds duration)
{
    games::showGameSnackOver(rootWindow(), text, duration);
}

// Does two independent things: the devices are restored in a coroutine of their own, while this
// one reads the volume. A slow or failing device restore therefore does not hold up the volume.
// Without preferences or a device service there is nothing to restore.
QCoro::Task<> RoomScreen::restoreAudio()
{
    if (!m_ctx.preferences || !m_ctx.sessionServices.devices)
        co_return;
    QPointer<RoomScreen> self(this);
    // The service outlives this call even when the page goes first.
    auto service = std::make_shared<AudioDeviceService>(*m_ctx.sessionServices.devices, *m_ctx.preferences,
                                                        m_ctx.sessionServices.host);
    // The lambda captures nothing: it is a temporary, and captures would be gone once the
    // coroutine first suspends. The service comes in as a parameter, which is kept in the
    // coroutine's frame for as long as it runs.
    core::spawn([](std::shared_ptr<AudioDeviceService> service) -> QCoro::Task<> {
        try {
            co_await service->restoreAudioDevices();
        } catch (const std::exception& e) {
            qCWarning(lcRoomScreen) << "restoring the audio devices failed:" << e.what();
        }
    }(service));
    try {
        const double volume = co_await service->loadAppVolume();
        // 1.0 is the session's own default.
        if (self && !self->m_disposed && volume != 1.0)
            co_await self->m_session->setAppVolume(volume);
    } catch (const std::exception& e) {
        qCInfo(lcRoomScreen) << "app volume not read:" << e.what();
    }
}

QCoro::Task<> RoomScreen::toggleMic()
{
    if (m_micBusy)
        co_return;
    m_micBusy = true;
    redraw();
    QPointer<RoomScreen> self(this);
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    try {
        const std::optional<QString> me = m_session->localIdentity();
        if (me && m_session->isSpeaker(*me)) {
            co_await RoomApi(api).releaseMic(roomId);
        } else {
            const QJsonObject answer = co_await RoomApi(api).requestMic(roomId);
            // Just the two refusals lead to a message. A seat or a place in the queue becomes
            // visible through the session's state, from which redrawStrip() picks the picture.
            const QString result = answer.value(QLatin1String("result")).toString();
            if (self && result == QLatin1String("mic_locked"))
                self->message(QStringLiteral("mic_locked_room"));
            else if (self && result == QLatin1String("mic_moderators_only"))
                self->message(QStringLiteral("mic_locked_moderators"));
        }
    } catch (const std::exception& e) {
        qCInfo(lcRoomScreen) << "mic switch failed:" << e.what();
        if (self)
            self->message(QStringLiteral("action_failed"));
    }
    // Reached after success and failure alike, because the catch above does not leave the
    // function. Otherwise the button would stay disabled.
    if (self) {
        self->m_micBusy = false;
        self->redraw();
    }
}

// Asks the server for new credentials and connects the existing session with them, so the page and
// its content stay. m_rejoining blocks a second run and is shown by the banner and the overlay.
QCoro::Task<> RoomScreen::rejoin()
{
    if (m_rejoining)
        co_return;
    m_rejoining = true;
    redraw();
    QPointer<RoomScreen> self(this);
    core::ApiClient& api = m_ctx.api;
    const QString roomId = m_roomId;
    try {
        const std::optional<QString> roomName = m_join.roomName();
        std::optional<QString> myName = m_session->profile().myName;
        if (!myName)
            myName = m_join.myName();
        // The server is asked under my name. Without one there is nothing to rejoin with, and the
        // page closes instead.
        if (!myName || myName->isEmpty()) {
            closePage();
        } else if (!m_ctx.identity) {
            // Thrown to end in the general handler below, which shows the text and lets the code
            // after it clear m_rejoining.
            throw std::runtime_error("no device identity");
        } else {
            core::DeviceIdentity* identity = m_ctx.identity;
            const std::optional<QString> avatar = m_join.avatar();
            const QString installId = co_await identity->installId();
            const core::DeviceAnchors anchors = co_await identity->anchors();
            // Two waits lie behind this point, and roomId, api and the name are locals. The page
            // is tested before a request is sent on its behalf.
            if (!self)
                co_return;
            const QJsonObject raw = co_await RoomApi(api).rejoin(roomId, *myName, avatar, installId, anchors);
            if (!self)
                co_return;
            const RejoinAnswer a = RejoinAnswer::fromJson(raw);
            if (!a.canConnect()) {
                self->message(QStringLiteral("action_failed"));
            } else {
                const QString token = *a.token;
                const QString url = *a.url;
                co_await self->m_session->connect(roomName, token, url);
                if (self && a.role) {
                    self->applyAccess({*a.role, a.permissions, a.colorKey});
                }
                if (self)
                    self->onNowPlaying(a.nowPlaying);
            }
        }
    } catch (const core::NetworkException&) {
        // The offline overlay speaks for it.
    } catch (const std::exception& e) {
        if (self)
            core::showMessageDialog(self->rootWindow(), QString::fromUtf8(e.what()), self->language());
    }
    // Clears the flag after each outcome that leaves the page alive, a network failure included,
    // so that the buttons accept another try.
    if (self) {
        self->m_rejoining = false;
        self->redraw();
    }
}

void RoomScreen::clearReply()
{
    m_replyTarget.reset();
    redraw();
}

void RoomScreen::openGamesPicker()
{
    if (m_games)
        m_games->openGamesPicker();
    else
        qCInfo(lcRoomScreen) << "games picker: this room page has no games";
}

void RoomScreen::enterActiveGame()
{
    if (m_games)
        m_games->enterActiveGame();
    else
        qCInfo(lcRoomScreen) << "active game: this room page has no games";
}

void RoomScreen::clearChat()
{
    // No confirmation; the server's "moderation" packet clears every member's list, mine too.
    core::spawn(runModAction(QStringLiteral("clear-chat"), nlohmann::ordered_json::object()));
}

// ---------------------------------------------------------------- derived values

bool RoomScreen::hasRoomPermission(const QString& key) const { return m_access.hasRoomPermission(key); }

bool RoomScreen::isStaffOrPermitted() const { return m_access.isStaffOrPermitted(); }

// Looks up one colour in a map of maps, for example "bg" under "top". A missing bar or key, or a
// value of another type, gives nothing, and so the bar falls back to its default look.
std::optional<QColor> RoomScreen::barColor(const QString& bar, const QString& key) const
{
    if (!m_settings.barColors)
        return std::nullopt;
    const QVariant b = m_settings.barColors->value(bar);
    if (b.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant v = b.toMap().value(key);
    // The type is checked instead of converting, so a number is not turned into a text that might
    // parse as a colour.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return parseHexColor(v.toString());
}

// Serves the top bar as well as the bottom one. The second colour decides: without "bg2" there is
// no gradient and the bar uses its flat "bg".
std::optional<QLinearGradient> RoomScreen::bottomStripDecoration(const QString& bar) const
{
    const auto bg2 = barColor(bar, QStringLiteral("bg2"));
    if (!bg2)
        return std::nullopt;
    // With "bg2" alone both ends get the same colour, which paints as a flat bar.
    const QColor from = barColor(bar, QStringLiteral("bg")).value_or(*bg2);
    QLinearGradient g(0, 0, 1, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, *bg2);
    g.setSpread(QGradient::PadSpread);
    return g;
}

ConnectionDisplay RoomScreen::connectionDisplay() const
{
    // The qualifier is needed, since this method hides the free function of the same name; without
    // it the call would look up the method.
    return room::connectionDisplay(m_session->connState(), m_session->reconnecting(), m_session->netDown(),
                                   m_connectedOnce);
}

bool RoomScreen::isConnectionProblem() const { return connectionDisplay() != ConnectionDisplay::none; }

QString RoomScreen::composerHint() const { return m_composer->placeholderText(); }

// ---------------------------------------------------------------- drawing

void RoomScreen::retranslate(const core::Translator& t)
{
    // The body row stays left to right; the panel and the stage column follow the language.
    const Qt::LayoutDirection dir = language() == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight;
    m_panel->setLayoutDirection(dir);
    // The stage's parent is the column with the stage and the strip. The strip's controls have a
    // direction of their own and do not turn with it.
    m_stage->parentWidget()->setLayoutDirection(dir);
    m_panel->retranslate(t);
    m_delegate->setTexts(t.tr("banned_badge"), t.tr("mute_self"), t.tr("unmute_self"));
    m_privateButton->setToolTip(t.tr("private_messages"));
    m_clearChatButton->setToolTip(t.tr("clear_chat"));
    m_optionsMenu->setTranslator(t);
    m_reactionsButton->setToolTip(t.tr("reactions"));
    m_quickButton->setToolTip(t.tr("quick_phrases"));
    m_emojiButton->setToolTip(t.tr("emoji"));
    m_sendButton->setToolTip(t.tr("send"));
    m_replyTitle->setText(t.tr("replying_to"));
    // Texts that depend on state, such as the composer's hint or the speaker's tooltip, are set by
    // the redraw methods, so the change of language is finished there.
    redraw();
}

// Brings the whole page in line with the present state. The model is rebuilt before the pictures,
// whose addresses come from its tiles, and the layers are placed last, when the chip has its new
// content and size.
void RoomScreen::redraw()
{
    if (m_disposed)
        return;
    redrawTopBar();
    redrawStrip();
    redrawConnection();
    // The function tells the model who is broadcasting; without a source for watch requests nobody
    // is.
    m_model->rebuild(*m_session, m_roleColors, [this](const QString& id) {
        return m_ctx.watchRequests && m_ctx.watchRequests->isBroadcasting(id);
    });
    bool anyRoyal = false;
    for (const auto& tile : m_model->tiles())
        anyRoyal = anyRoyal || tile.royal;
    // The state test avoids restarting a running pulse, which would make the animation jump back
    // to its beginning.
    if (anyRoyal && m_pulse.state() != QAbstractAnimation::Running)
        m_pulse.start();
    redrawChat();
    m_boost->setRemaining(m_boostUntil, m_ctx.sessionServices.scheduler.nowMs());
    m_announce->setAnnouncement(m_announcement, translator().tr("admin_announce"));
    redrawPictures();
    placeStageLayers();
}

// Tells the picture set what the page needs now and applies the background if it has arrived. It
// runs from redraw() and again whenever the set reports a change, so a picture that loads late
// finds its way in.
void RoomScreen::redrawPictures()
{
    if (!m_pictures)
        return;
    // The wanted set: the background, every member's picture and the frames' layers.
    const std::optional<QString> bg = roomBackgroundUrl(background());
    QStringList urls;
    if (bg)
        urls << *bg;
    for (const ParticipantTile& t : m_model->tiles()) {
        if (t.avatar && !t.avatar->isEmpty())
            urls << *t.avatar;
        // A tile may have no frame; with one, each of its layers is a picture of its own.
        if (const core::FrameDesign* f = m_delegate->frameOf(t))
            for (const auto& layer : f->layers())
                urls << layer.imageUrl;
    }
    // Members may share a frame or a picture, so one address can turn up many times.
    urls.removeDuplicates();
    m_pictures->setUrls(urls);
    // Null while there is no background or it is not loaded yet, which clears an earlier picture
    // below.
    const QImage picture = bg ? m_pictures->picture(*bg) : QImage();
    // Copies of one image share their cache key, and null images have equal keys. So an unchanged
    // background is not set again on each redraw.
    if (m_panel->backgroundPicture().cacheKey() != picture.cacheKey())
        m_panel->setBackgroundPicture(picture);
    if (m_stageBackdrop->picture().cacheKey() != picture.cacheKey())
        m_stageBackdrop->setPicture(picture);
}

void RoomScreen::redrawTopBar()
{
    const core::Translator t = translator();
    // The gradient is passed next to the flat colour; BarSurface prefers it when it is there.
    static_cast<BarSurface*>(m_topBar)->setLook(barColor(QStringLiteral("top"), QStringLiteral("bg")),
                                                bottomStripDecoration(QStringLiteral("top")));
    const bool muted = m_session->muteAllRemote();
    m_speakerButton->setPictureOpacity(muted ? 0.85 : 1.0);
    m_speakerButton->setSlashed(muted);
    m_speakerButton->setToolTip(t.tr(muted ? "local_unmute" : "local_mute"));
    m_privateButton->setBadge(m_session->unreadThreadCount());
    redrawMusicButton();
    m_clearChatButton->setVisible(hasRoomPermission(QStringLiteral("chat.clear")));

    const std::optional<QString>& primary = m_session->micPrimary();
    // Nobody holds the microphone, so the strip is emptied.
    if (!primary) {
        m_micStrip->setContent(std::nullopt, {});
    } else {
        MicTimerStrip::Content c;
        // A speaker without a role colour is shown in black at 0.867 opacity.
        c.color = m_roleColors.colorOf(m_session->colorKeyOf(*primary)).value_or(QColor::fromRgbF(0, 0, 0, 0.867));
        // With co-speakers the strip shows a general label instead of one name, and the support
        // look stays at its default.
        if (!m_session->micCoSpeakers().isEmpty()) {
            c.label = t.tr("co_speaker");
        } else {
            c.label = m_session->displayName(*primary);
            const bool mine = m_session->localIdentity() == primary;
            const QJsonObject meta = m_session->participantMetadata(*primary).value_or(QJsonObject());
            c.supportLook = mine ? m_session->profile().iAmSupport
                                 : meta.value(QLatin1String("role")).toString() == QLatin1String("support");
        }
        // A remaining time of 75 reads "1:15"; no remaining time means an unlimited turn and shows
        // the translated text instead.
        c.remaining = m_session->micRemaining() ? formatMicRemaining(*m_session->micRemaining(), t) : t.tr("open_time");
        m_micStrip->setContent(c, {});
    }
}

void RoomScreen::redrawStrip()
{
    const core::Translator t = translator();
    static_cast<BarSurface*>(m_strip)->setLook(barColor(QStringLiteral("bottom"), QStringLiteral("bg")),
                                               bottomStripDecoration(QStringLiteral("bottom")));
    const bool connected = m_session->connState() == RoomConnState::connected;
    const bool chatBlocked = m_session->chatBlocked();
    const bool micBlocked = m_session->micBlocked();

    // Microphone: my seat in red, the queue picture, or the plain picture.
    const std::optional<QString> me = m_session->localIdentity();
    // The seat is tested before the queue, so a speaker who is also listed in the queue gets the
    // red picture. The "micIcon" property names the chosen look, which cannot be read back from
    // the pixmap.
    if (me && m_session->isSpeaker(*me)) {
        m_micButton->setPicture(tinted(stripPicture(QStringLiteral("assets/strip_icons/microphone.webp"), 36),
                                       QColor(0xE5, 0x39, 0x35)));
        m_micButton->setProperty("micIcon", QStringLiteral("seat"));
    } else if (me && m_session->micQueue().contains(*me)) {
        QPixmap q = stripPicture(QStringLiteral("assets/mic/speaker_queue.webp"), 30);
        // If the queue picture cannot be read, a drawn icon in orange takes its place, so the
        // button is not left blank.
        if (q.isNull())
            m_micButton->setPicture(roomIcon(QStringLiteral("queue"), QColor(0xFB, 0x8C, 0x00), 26), 26);
        else
            m_micButton->setPicture(q, 30);
        m_micButton->setProperty("micIcon", QStringLiteral("queue"));
    } else {
        m_micButton->setPicture(stripPicture(QStringLiteral("assets/strip_icons/microphone.webp"), 36));
        m_micButton->setProperty("micIcon", QStringLiteral("plain"));
    }
    const bool mayUse = canUseMic(m_settings.accessMic, m_access.role, m_access.permissions);
    // Lacking permission just dims the button. A press still goes to the server, whose refusal
    // toggleMic() turns into a message.
    m_micButton->setPictureOpacity(m_session->isMyMicOn() && mayUse ? 1.0 : 0.85);
    m_micButton->setSlashed(micBlocked);
    // Three reasons to disable: no connection, a request still under way, or a block. The block
    // also draws the slash, which tells it from the other two.
    m_micButton->setEnabled(connected && !m_micBusy && !micBlocked);
    m_cameraButton->setSlashed(m_session->camBlocked());
    redrawMediaControls();
    m_reactionsButton->setEnabled(connected);
    m_quickButton->setEnabled(connected);
    m_emojiButton->setEnabled(connected);
    m_sendButton->setEnabled(connected && !chatBlocked);

    // The composer follows the same condition as the send button, so a blocked member can neither
    // type nor send.
    m_composer->setEnabled(connected && !chatBlocked);
    m_composer->setLayoutDirection(language() == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    QTextOption opt = m_composer->document()->defaultTextOption();
    // The widget's direction does not decide how the text itself runs, so the document's default
    // option is set too.
    opt.setTextDirection(language() == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    m_composer->document()->setDefaultTextOption(opt);
    const std::optional<QString> font = m_ctx.settings.current().fontColor;
    // My chosen font colour comes first, then the role colour, then black. A chosen colour that
    // cannot be parsed goes straight to black, without trying the role colour.
    const QColor textColor = (font ? parseHexColor(font) : parseHexColor(m_myRoleColorHex)).value_or(QColor(Qt::black));
    QString hint;
    QString hintColor;
    if (chatBlocked) {
        hint = t.tr("you_are_chat_blocked");
        // A known name is added to the hint after a dot; a missing or empty one leaves the plain
        // sentence.
        if (m_session->blockedBy() && !m_session->blockedBy()->isEmpty())
            hint += QStringLiteral(" · ") + *m_session->blockedBy();
        hintColor = QStringLiteral("#EF5350");
    } else {
        hint = t.tr("type_here");
        hintColor = QStringLiteral("rgba(0,0,0,0.45)");
    }
    m_composer->setPlaceholderText(hint);
    QPalette pal = m_composer->palette();
    pal.setColor(QPalette::Text, textColor);
    // An alpha of 115 out of 255 is about 0.45, the same shade that the "hintColor" text gives in
    // style notation.
    pal.setColor(QPalette::PlaceholderText, chatBlocked ? QColor(0xEF, 0x53, 0x50) : QColor(0, 0, 0, 115));
    m_composer->setPalette(pal);
    m_composer->setProperty("hintColor", hintColor);

    m_replyBox->setVisible(m_replyTarget.has_value());
    if (m_replyTarget) {
        // Replaces the plain title set by retranslate() with one that names the sender. The
        // preview is shortened to fit its single line.
        m_replyTitle->setText(t.tr("replying_to") + QLatin1Char(' ') + m_replyTarget->senderName);
        m_replyText->setText(core::cutReplyPreview(core::replyPreviewText(*m_replyTarget)));
    }
}

void RoomScreen::redrawConnection()
{
    // Banner and overlay get the same state and rejoin flag in one step, so they cannot disagree
    // about the connection.
    const ConnectionDisplay d = connectionDisplay();
    const core::Translator t = translator();
    m_banner->setState(d, m_rejoining, t);
    m_overlay->setState(d, m_rejoining, t);
}

}  // namespace kv::room
