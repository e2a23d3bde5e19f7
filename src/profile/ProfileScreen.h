#pragma once

#include "core/feeds/Feed.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/i18n/Translator.h"
#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"
#include "cosmetics/pickers/PickerSheet.h"
#include "profile/ImagePicker.h"
#include "profile/ProfileContext.h"
#include "profile/ProfilePages.h"
#include "profile/ProfileRecord.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kv::core {
class ApiClient;
class DiskImageCache;
class Router;
}  // namespace kv::core

namespace kv::cosmetics {
class EntryVideoFiles;
}

namespace kv::room {
class RoomSessionController;
}

namespace kv::profile {

class AlbumStrip;
class PostsFeed;
class ProfileHeader;
class StoryViewer;

// A member's profile page: cover, framed avatar, name, royal badge, stats, album strip, bio and
// posts with likes and comments; on my own also the cosmetic choices, "add_post" and the menu
// (picture, cover, card design, story, visitors, entry switch). Loading, an error and the page
// are the three faces of one stack.
class ProfileScreen final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString userId;
        bool isOwnProfile = false;
        QString viewerName;
        // The room I am in, told of my new frame, card and picture; none outside a room.
        QPointer<room::RoomSessionController> roomSession;
        // My backend user id ("liked_by" holds these); "" takes userId on my own profile.
        QString myUserId;
    };
    struct Services {
        core::ApiClient& api;
        core::Translator translator;
        core::DiskImageCache* pictures = nullptr;
        core::Feed<core::RoyalFrameMap>* frames = nullptr;
        cosmetics::EntryEffectOverlay::FileSource entryFiles;
        cosmetics::EffectPlayerFactory entryPlayers;
        // The page stack for the profile's own pages; none: they go over the window.
        core::Router* router = nullptr;
        // Picks a picture file; none: the system's dialog.
        ImageFileChooser chooseImage;
        // The story videos' downloader and players; none: a downloader of the page's own and the
        // entry players (or the real ones).
        cosmetics::EntryEffectOverlay::FileSource storyFiles;
        cosmetics::EffectPlayerFactory storyPlayers;
    };

    ProfileScreen(Services services, Params params, QWidget* parent = nullptr);
    ~ProfileScreen() override;

    // Fetches the record (my name as the visitor) and whether there is a story, then the album
    // strip and the posts.
    QCoro::Task<> load();
    QCoro::Task<> chooseFrame();
    QCoro::Task<> chooseCardDesign();
    QCoro::Task<> chooseRoyalEntry();
    QCoro::Task<> toggleEntryEffect(bool enabled);
    QCoro::Task<> changePicture(bool cover);
    QCoro::Task<> editBio();
    QCoro::Task<> addPost();
    QCoro::Task<> addStory();
    StoryViewer* openStories();
    QWidget* openAlbum();
    QWidget* openVisitors();
    QWidget* openPicture(const QString& url);
    void close();

    [[nodiscard]] const QVariantMap& profile() const { return m_record.map; }
    [[nodiscard]] const ProfileRecord& record() const { return m_record; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasActiveStory() const { return m_hasStory; }
    [[nodiscard]] cosmetics::PickerSheet* openPicker() const { return m_picker; }
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QWidget* shownFace() const;
    [[nodiscard]] QWidget* loadingFace() const { return m_loadingFace; }
    [[nodiscard]] QWidget* contentFace() const { return m_contentFace; }
    [[nodiscard]] ProfileHeader* header() const { return m_header; }
    [[nodiscard]] PostsFeed* posts() const { return m_posts; }
    [[nodiscard]] AlbumStrip* albumStrip() const { return m_albumStrip; }
    [[nodiscard]] QLabel* bioLabel() const { return m_bio; }
    [[nodiscard]] QLabel* membershipLabel() const { return m_membership; }
    [[nodiscard]] QToolButton* menuButton() const { return m_menu; }
    [[nodiscard]] QAction* menuAction(const QString& value) const;
    [[nodiscard]] ProfileContext context() const;

private:
    QCoro::Task<std::optional<QString>> ask(cosmetics::PickerSheet* picker);
    QCoro::Task<> loadAlbumStrip();
    QCoro::Task<> refreshStoryBadge();
    void buildContent();
    void buildMenu();
    void setBusy(bool busy);
    void setLoading(bool loading);
    void failed(const QString& reason = {});
    void snack(const QString& text);
    void showProfile();
    [[nodiscard]] cosmetics::EntryEffectOverlay::FileSource storyFiles();

    Services m_services;
    Params m_params;
    ProfilePages m_pages;
    ProfileRecord m_record;
    bool m_loaded = false;
    bool m_busy = false;
    bool m_loading = true;
    bool m_hasStory = false;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_errorFace = nullptr;
    QWidget* m_contentFace = nullptr;
    QLabel* m_error = nullptr;
    ProfileHeader* m_header = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_membership = nullptr;
    QLabel* m_statPosts = nullptr;
    QLabel* m_statLikes = nullptr;
    QLabel* m_statVisitors = nullptr;
    QLabel* m_bio = nullptr;
    QPushButton* m_editBio = nullptr;
    AlbumStrip* m_albumStrip = nullptr;
    PostsFeed* m_posts = nullptr;
    QPushButton* m_addPost = nullptr;
    QPushButton* m_frameCard = nullptr;
    QPushButton* m_entryCard = nullptr;
    QToolButton* m_menu = nullptr;
    QPointer<cosmetics::PickerSheet> m_picker;
    std::shared_ptr<cosmetics::EntryVideoFiles> m_storyClips;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
