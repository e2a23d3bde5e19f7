#pragma once

#include "core/AudioPlayer.h"
#include "chat/ChatImagePicker.h"
#include "admin/MemberActionHost.h"
#include "admin/MemberSheetItems.h"
#include "core/records/RoomAccess.h"
#include "core/records/RoomJoinInfo.h"
#include "core/records/RoomSettings.h"
#include "core/ui/Page.h"
#include "cosmetics/sound/SoundPlayer.h"
#include "games/GameRoomHost.h"
#include "room/RoomSessionController.h"
#include "room/screen/ConnectionDisplay.h"
#include "room/screen/EntryOverlayLayer.h"
#include "room/screen/RoleColors.h"

#include <QPointer>
#include <QSet>
#include <QVariantAnimation>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QHBoxLayout;
class QVBoxLayout;

namespace kv::cosmetics {
class AnnouncementBanner;
}  // namespace kv::cosmetics

namespace kv::games {
class GamePages;
class GameSession;
class RoomGames;
}  // namespace kv::games

namespace kv::music {
class MusicController;
struct MusicTrack;
}  // namespace kv::music
namespace kv::chat {
class FloatingReactionsOverlay;
}  // namespace kv::chat

namespace kv::core {
class ApiClient;
class Router;
class ConnectivityMonitor;
class DeviceIdentity;
class DiskImageCache;
class PictureSet;
class RoyalFrameMap;
struct BubbleStyleConfig;
struct SupportAppearance;
struct NameStyleConfig;
template <class T>
class Feed;
class Preferences;
class RoomNoticeCenter;
}  // namespace kv::core

namespace kv::admin {
class RoomOptionsMenu;
}  // namespace kv::admin

namespace kv::room {

class CameraControls;
class InputPanelHost;
class RoyalMenu;
class BoostChip;
class DisconnectedOverlay;
class MicTimerStrip;
class ParticipantTileDelegate;
class ParticipantsModel;
class ParticipantsPanel;
class ReconnectBanner;
class RoomChatList;
class StageBackdrop;
class StripButton;
class WatchRequests;
struct ParticipantTile;
struct PrivateChatInputs;

// The page of "/room/:roomId": owns the room's one session for its whole life, lays out the
// top bar, the participants panel at the left, the stage, the control strip and the
// composer, shows the connection's trouble and the server's removals, and leaves the room
// when it goes away.
class RoomScreen final : public core::Page, public games::GameRoomHost, public admin::MemberActionHost {
    Q_OBJECT
public:
    struct Context {
        const core::AppSettingsNotifier& settings;
        core::ApiClient& api;
        RoomSessionController::Services sessionServices;
        core::ConnectivityMonitor* connectivity = nullptr;
        core::DeviceIdentity* identity = nullptr;
        core::RoomNoticeCenter* notices = nullptr;
        // The app's game session, its pages and the router the games open them on; without all
        // three the room has no games.
        games::GameSession* games = nullptr;
        const games::GamePages* gamePages = nullptr;
        core::Router* router = nullptr;
        // The watch requests; none: those of the session's camera broadcast.
        WatchRequests* watchRequests = nullptr;
        // Where the saved audio devices, the app volume, the quick phrases and the camera consent
        // live; none: nothing is restored or stored.
        core::Preferences* preferences = nullptr;
        // Members' pictures and the room's background; none: the fallback circles, no picture.
        core::DiskImageCache* pictureCache = nullptr;
        // The frame catalogue; none: plain pictures.
        core::Feed<core::RoyalFrameMap>* frames = nullptr;
        // The looks set for everyone (chat bubbles, support staff, royal names); none: the defaults.
        core::Feed<core::BubbleStyleConfig>* bubbleStyle = nullptr;
        core::Feed<core::SupportAppearance>* supportLook = nullptr;
        core::Feed<core::NameStyleConfig>* royalNameStyle = nullptr;
        // Takes the page off the stack (the router's pop); none: the page only hides.
        std::function<void()> closePage;
        // The entry videos' files and players; none: entries end at once without a video.
        cosmetics::EntryEffectOverlay::FileSource entryFiles;
        cosmetics::EffectPlayerFactory entryPlayers;
        // The backend's address, the host of the orange members' common entry video.
        QUrl backendUrl;
        // Puts a page on the stack (the router's push); none: a profile is not opened.
        std::function<void(const QString& name, QWidget* page)> pushPage;
        // The rocket sound's player; none: the GStreamer one.
        cosmetics::SoundPlayerFactory rocketSounds;
        // The room music's player (the routed output); none: GStreamer on the environment's output.
        core::AudioPlayerFactory musicPlayers;
        // Where a chat picture comes from; none: the file dialog.
        chat::ChatImageFileChooser chooseChatImage;
        // Pushes the app settings without the home bar; none: the entry does nothing.
        std::function<void()> openAppSettings;
    };

    RoomScreen(Context context, QString roomId, core::RoomJoinInfo joinInfo, QWidget* parent = nullptr);
    ~RoomScreen() override;

    // ---- what the other room parts read ----
    [[nodiscard]] RoomSessionController& session() { return *m_session; }
    [[nodiscard]] const QString& roomId() const { return m_roomId; }
    [[nodiscard]] const core::RoomJoinInfo& joinInfo() const { return m_join; }
    [[nodiscard]] const QString& role() const { return m_access.role; }
    [[nodiscard]] const std::optional<QString>& colorKey() const { return m_access.colorKey; }
    [[nodiscard]] const QSet<QString>& permissions() const { return m_access.permissions; }
    [[nodiscard]] const core::RoomAccess& access() const { return m_access; }
    [[nodiscard]] const core::RoomSettings& settings() const { return m_settings; }
    [[nodiscard]] const QString& accessMic() const { return m_settings.accessMic; }
    [[nodiscard]] const std::optional<QString>& myRoleColorHex() const { return m_myRoleColorHex; }
    [[nodiscard]] const std::optional<QVariantMap>& barColors() const { return m_settings.barColors; }
    [[nodiscard]] const QString& background() const { return m_settings.background; }
    // The pictures' cache, none without one.
    [[nodiscard]] core::DiskImageCache* pictureCache() const { return m_ctx.pictureCache; }
    [[nodiscard]] const RoleColors& roleColors() const { return m_roleColors; }
    [[nodiscard]] bool hasRoomPermission(const QString& key) const;
    [[nodiscard]] bool isStaffOrPermitted() const;
    // My role is a staff role, or I hold "game.start" (the games' host question too).
    [[nodiscard]] bool canStartGames() const override { return m_access.canStartGames(); }
    [[nodiscard]] bool canOpenRoomSettings() const { return m_access.canOpenRoomSettings(); }
    // Master and support, or a role account with a colour key other than "orange" that is
    // not a royal one (while I am in the room).
    [[nodiscard]] bool canChangeOwnPassword() const;
    [[nodiscard]] std::optional<QColor> barColor(const QString& bar, const QString& key) const;
    [[nodiscard]] std::optional<QLinearGradient> bottomStripDecoration(const QString& bar) const;
    [[nodiscard]] bool isConnectionProblem() const;
    [[nodiscard]] ConnectionDisplay connectionDisplay() const;
    [[nodiscard]] bool connectedOnce() const { return m_connectedOnce; }
    [[nodiscard]] bool rejoining() const { return m_rejoining; }
    [[nodiscard]] bool micBusy() const { return m_micBusy; }
    [[nodiscard]] int rocketsLeft() const { return m_rocketsLeft; }
    [[nodiscard]] bool rocketBusy() const { return m_rocketBusy; }
    [[nodiscard]] std::optional<QVariantMap> activeGame() const;
    [[nodiscard]] games::RoomGames* games() const { return m_games; }

    // ---- what the games need of the page ----
    [[nodiscard]] QString gameRoomId() const override { return m_roomId; }
    [[nodiscard]] std::optional<QString> avatarOf(const QString& uid) const override;
    void showGameSnack(const QString& text, std::chrono::milliseconds duration) override;

    // ---- the room's seven settings change only here (the settings pages and the server's live changes) ----
    void setCameraAccess(const core::AccessLevel& level);
    void setPrivateAccess(const core::AccessLevel& level);
    void setMicAccess(const core::AccessLevel& level);
    void setLockMode(const core::LockMode& mode);
    void setBackground(const QString& background);
    void setBarColors(const std::optional<core::BarColors>& colors);
    void setWelcome(const core::WelcomeMessage& welcome);
    void applyWelcomeToSession();

    // ---- actions ----
    void confirmLeave();
    void showOrangeEntry();
    void showRoyalEntry();
    // A member's profile page over the room; mine when it is my id.
    QWidget* openProfile(const QString& userId);
    QCoro::Task<> leaveRoom();
    QCoro::Task<> rejoin();
    QCoro::Task<> toggleMic();
    void startBoostCountdown(qint64 untilMs);
    // The composer's send (Enter or the send button): reply and mention go with the line;
    // a line that was not sent stays in the composer.
    QCoro::Task<> sendComposerText();
    // A given text as a public line (quick phrases); every failure is swallowed.
    QCoro::Task<> sendQuickText(QString text);
    void setReplyTarget(core::ChatMessage message);
    [[nodiscard]] const std::optional<core::ChatMessage>& replyTarget() const { return m_replyTarget; }
    // The member sheet's mention: "@name " in front of the composer text, the member remembered.
    void mentionMember(const QString& identity, const QString& name) override;
    [[nodiscard]] const std::optional<QString>& mentionTargetUid() const { return m_mentionTargetUid; }
    // F1..F10 send the quick phrases 1..10; true when the key was used.
    bool onQuickPhraseKey(const QKeyEvent& event);
    // The strip's quick-phrases action: the editor, then the phrases again, then its phrase sent.
    QCoro::Task<> openQuickPhrases();
    // ---- room music ----
    // A now-playing update (join record, the server's "music", a rejoin); a malformed one is dropped.
    void onNowPlaying(const std::optional<QVariantMap>& nowPlaying);
    QCoro::Task<QList<music::MusicTrack>> loadMusicTracks();
    [[nodiscard]] bool canManageMusic() const { return m_access.canManageMusic(); }
    // The music sheet; a manager's room is asked first whether it plays music at all.
    QCoro::Task<> openMusic();
    [[nodiscard]] const QStringList& quickPhrases() const { return m_quickPhrases; }
    void clearReply();
    void clearChat();
    // The chat column: the jump to its end (no animation; after my send and a session change),
    // the counter of lines that came while I read older ones, and the panel switch's follow.
    void jumpChatToEnd();
    void resetNewMessageCount();
    [[nodiscard]] int newMessageCount() const { return m_newMessageCount; }
    void followChatIfNearEnd();
    // The games: the picker, and the ongoing-game banner's tap; both return at once.
    void openGamesPicker();
    void enterActiveGame();
    // ---- the options menu and what it opens ----
    // Runs the entry with this value; an unknown value does nothing.
    void onOptionSelected(const QString& value);
    void openStatusChooser();
    // The management page over the room, from my access and the settings as they are now.
    QWidget* openRoomManagement();
    void reportRoom();
    void changeOwnPassword();
    // The one notice of subscriptions ending within five days; never fails.
    QCoro::Task<> showExpiryWarning();
    void openParticipantActions(const ParticipantTile& tile);

    // ---- moderation and microphone actions (RoomScreenModeration.cpp) ----
    // Runs one server action and shows its refusal (the reason's text, or the error's) while the
    // page is shown; never raises, drops a late answer, and does not wait for other actions.
    QCoro::Task<> runModAction(Action action);
    // A moderation action by name with its body (null: an empty object), e.g. "clear-chat".
    QCoro::Task<> runModAction(QString action, nlohmann::ordered_json body);
    // What the member sheet is opened with for one participant.
    [[nodiscard]] admin::MemberSheetInputs memberSheetInputs(const ParticipantTile& tile) const;
    // The member sheets' side of the page.
    [[nodiscard]] QObject* hostObject() override { return this; }
    [[nodiscard]] QWidget* hostWindow() const override { return rootWindow(); }
    [[nodiscard]] bool hostShown() const override { return !m_closed && !m_disposed; }
    [[nodiscard]] core::Translator hostTranslator() const override { return translator(); }
    [[nodiscard]] core::AppLang hostLanguage() const override { return language(); }
    [[nodiscard]] core::ApiClient& hostApi() override { return m_ctx.api; }
    [[nodiscard]] QString hostRoomId() const override { return m_roomId; }
    [[nodiscard]] const core::RoomAccess& hostAccess() const override { return m_access; }
    QCoro::Task<> runAction(Action action) override { return runModAction(std::move(action)); }
    void openMemberProfile(const QString& uid, bool isSelf) override;
    void openPrivateChatWith(const QString& uid, const QString& name) override;
    void watchCamera(const QString& uid) override;
    void setMemberIgnored(const QString& uid, bool ignored) override;
    [[nodiscard]] bool featureBlocked(const QString& uid, const QString& feature) const override;
    void redrawRoom() override { redraw(); }
    // Cameras, the audio dialog, the royal menu and the emoji panel.
    QCoro::Task<> toggleCamera();
    void openAudioSettingsPanel();
    void reportCamera(const QString& identity);
    void onRoyalMenuSelected(const QString& item);
    QCoro::Task<> fireRocket();
    QCoro::Task<> pickAndSendChatImage();
    // The member sheet's "private message": the peer's private panel over the room, its old
    // thread gone when the peer had left. The inbox from the top bar's button.
    QWidget* openPrivateChat(const QString& peer, const QString& name);
    QWidget* openPrivateInbox();
    void toggleEmojiPanel();
    void showInputPanel(bool emoji);
    void onInputPanelChanged(int type);
    void insertEmojiAtCursor(const QString& emoji);
    [[nodiscard]] bool imageBusy() const { return m_imageBusy; }
    [[nodiscard]] bool emojiPanelOpen() const { return m_emojiPanelOpen; }
    [[nodiscard]] CameraControls* cameras() const { return m_cameras; }
    [[nodiscard]] RoyalMenu* royalMenu() const { return m_royalMenu; }
    [[nodiscard]] InputPanelHost* inputPanel() const { return m_inputPanel; }

    // ---- the pieces tests look at ----
    [[nodiscard]] ParticipantsPanel* participantsPanel() const { return m_panel; }
    [[nodiscard]] ParticipantsModel* participantsModel() const { return m_model.get(); }
    [[nodiscard]] QWidget* topBar() const { return m_topBar; }
    [[nodiscard]] QWidget* bottomStrip() const { return m_strip; }
    [[nodiscard]] QWidget* bodyRow() const { return m_body; }
    [[nodiscard]] MicTimerStrip* micTimerStrip() const { return m_micStrip; }
    [[nodiscard]] StripButton* speakerButton() const { return m_speakerButton; }
    [[nodiscard]] StripButton* privateButton() const { return m_privateButton; }
    [[nodiscard]] StripButton* clearChatButton() const { return m_clearChatButton; }
    [[nodiscard]] admin::RoomOptionsMenu* optionsMenu() const { return m_optionsMenu; }
    [[nodiscard]] StripButton* micButton() const { return m_micButton; }
    [[nodiscard]] StripButton* cameraButton() const { return m_cameraButton; }
    [[nodiscard]] StripButton* reactionsButton() const { return m_reactionsButton; }
    [[nodiscard]] StripButton* quickButton() const { return m_quickButton; }
    [[nodiscard]] StripButton* emojiButton() const { return m_emojiButton; }
    [[nodiscard]] StripButton* sendButton() const { return m_sendButton; }
    [[nodiscard]] QPlainTextEdit* composer() const { return m_composer; }
    [[nodiscard]] QString composerHint() const;
    [[nodiscard]] DisconnectedOverlay* disconnectedOverlay() const { return m_overlay; }
    [[nodiscard]] ReconnectBanner* reconnectBanner() const { return m_banner; }
    [[nodiscard]] BoostChip* boostChip() const { return m_boost; }
    [[nodiscard]] RoomChatList* chatList() const { return m_chat; }
    // The floating reactions over the chat (the page's handle to add one).
    [[nodiscard]] chat::FloatingReactionsOverlay* floatingReactions() const;
    [[nodiscard]] cosmetics::AnnouncementBanner* announcementBanner() const { return m_announce; }
    [[nodiscard]] music::MusicController& music() { return *m_music; }
    [[nodiscard]] StripButton* musicButton() const { return m_musicButton; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] QWidget* orangeEntryOverlay() const { return m_orangeEntryOverlay; }
    [[nodiscard]] QWidget* royalEntryOverlay() const { return m_royalEntryOverlay; }

Q_SIGNALS:
    // My access or a room setting changed: gated controls follow.
    void changed();

protected:
    void retranslate(const core::Translator& t) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void buildMediaControls(QHBoxLayout* stripRow, QVBoxLayout* column);
    void redrawMediaControls();
    void init();
    void registerCallbacks();
    void buildFloatingReactions();
    void placeFloatingReactions(const QRect& chatArea);
    void onReaction(const QString& name, const QString& emoji);
    void applySettingsToSession();
    void applyAccess(const core::RoomAccess& access);
    void settingsChanged();
    void buildOptionsMenu();
    void onSessionChanged();
    void onConnectivityChanged();
    void followMicBusy();
    void handleWatchRequests();
    // Connected, not reconnecting, the network up: the one-time fetches may run and land.
    [[nodiscard]] bool liveForFetches() const;
    void runExitPath();
    void onRoleUpdate(const QString& role, const std::optional<QString>& colorKey, const QStringList& permissions);
    void onRocket(const QString& byName, const std::optional<QString>& until);
    void onGlobalRocket(const QString& byName, const QString& roomName);
    void showRocketOverlay();
    void redraw();
    void redrawTopBar();
    void redrawStrip();
    void redrawConnection();
    void redrawPictures();
    void placeStageLayers();
    void closePage();
    [[nodiscard]] QWidget* rootWindow() const;
    [[nodiscard]] bool gameInFront() const;
    [[nodiscard]] core::AppLang language() const;
    void message(const QString& key, bool isError = true);
    void replaceRootOverlay(QPointer<QWidget>& slot, QWidget* overlay);
    [[nodiscard]] EntryOverlayLayer::Sources entrySources() const;
    QCoro::Task<> fetchBlocks();
    QCoro::Task<> fetchMicState();
    QCoro::Task<> loadMyRoleColor();
    QCoro::Task<> loadRocketStatus();
    QCoro::Task<> restoreAudio();
    void buildChatColumn();
    void countChatLines();
    void redrawChat();
    void buildMusicButton(QHBoxLayout* topRow);
    void redrawMusicButton();
    void loadQuickPhrases();
    [[nodiscard]] PrivateChatInputs privateChatInputs();
    QWidget* showPrivatePanel(const QString& peer, const QString& name);
    void showPrivatePage(const QString& route, QWidget* page);

    Context m_ctx;
    QString m_roomId;
    core::RoomJoinInfo m_join;
    bool m_lowPower;
    std::unique_ptr<RoomSessionController> m_session;
    std::unique_ptr<music::MusicController> m_music;
    std::unique_ptr<ParticipantsModel> m_model;
    std::unique_ptr<WatchRequests> m_cameraRequests;
    games::RoomGames* m_games = nullptr;
    core::PictureSet* m_pictures = nullptr;
    ParticipantTileDelegate* m_delegate = nullptr;

    // Room state read from the join record.
    core::RoomAccess m_access;
    core::RoomSettings m_settings;
    RoleColors m_roleColors;

    QSet<QString> m_shownWatchRequests;
    QStringList m_quickPhrases;
    bool m_connectedOnce = false, m_blocksRequested = false, m_micStateRequested = false;
    bool m_exitHandled = false, m_leaveConfirmOpen = false, m_rejoining = false, m_micBusy = false;
    bool m_musicMicBusy = false;
    bool m_joinBlocksApplied = false;
    int m_rocketsLeft = 0;
    std::optional<core::ChatMessage> m_replyTarget;
    std::optional<QString> m_mentionTargetUid, m_mentionTargetName;
    int m_newMessageCount = 0;
    // The public list's running total at the last session change.
    quint64 m_seenChatTotal = 0;
    std::optional<QString> m_announcement;
    std::optional<qint64> m_boostUntil;
    std::optional<QString> m_myRoleColorHex;
    std::unique_ptr<core::Scheduler::Pending> m_boostTimer;
    QPointer<QWidget> m_orangeEntryOverlay, m_royalEntryOverlay, m_rocketOverlay, m_globalRocketBanner;
    QVariantAnimation m_pulse;
    QVariantAnimation m_micRing;
    QPointer<QWidget> m_window;
    bool m_closed = false;
    bool m_disposed = false;
    // Counts of live microphone and moderation news, to tell a stale fetch answer.
    quint64 m_micStateEpoch = 0;
    quint64 m_blocksEpoch = 0;

    // Widgets.
    QWidget* m_scaffold = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_stage = nullptr;
    StageBackdrop* m_stageBackdrop = nullptr;
    QWidget* m_strip = nullptr;
    ParticipantsPanel* m_panel = nullptr;
    MicTimerStrip* m_micStrip = nullptr;
    StripButton* m_speakerButton = nullptr;
    StripButton* m_privateButton = nullptr;
    StripButton* m_clearChatButton = nullptr;
    admin::RoomOptionsMenu* m_optionsMenu = nullptr;
    StripButton* m_musicButton = nullptr;
    StripButton* m_micButton = nullptr;
    StripButton* m_cameraButton = nullptr;
    StripButton* m_reactionsButton = nullptr;
    StripButton* m_quickButton = nullptr;
    StripButton* m_emojiButton = nullptr;
    StripButton* m_sendButton = nullptr;
    QWidget* m_replyBox = nullptr;
    QLabel* m_replyTitle = nullptr;
    QLabel* m_replyText = nullptr;
    QPlainTextEdit* m_composer = nullptr;
    DisconnectedOverlay* m_overlay = nullptr;
    ReconnectBanner* m_banner = nullptr;
    BoostChip* m_boost = nullptr;
    RoomChatList* m_chat = nullptr;
    QPointer<chat::FloatingReactionsOverlay> m_reactions;
    cosmetics::AnnouncementBanner* m_announce = nullptr;
    CameraControls* m_cameras = nullptr;
    RoyalMenu* m_royalMenu = nullptr;
    InputPanelHost* m_inputPanel = nullptr;
    bool m_rocketBusy = false, m_imageBusy = false, m_emojiPanelOpen = false;
};

}  // namespace kv::room
