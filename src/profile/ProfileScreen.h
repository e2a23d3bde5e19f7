#pragma once

#include "core/feeds/Feed.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/i18n/Translator.h"
#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EntryEffectOverlay.h"
#include "cosmetics/pickers/PickerSheet.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kv::core {
class ApiClient;
class DiskImageCache;
}  // namespace kv::core

namespace kv::room {
class RoomSessionController;
}


namespace kv::profile {

// A member's profile page. So far its head (framed avatar and name) and, on my own profile,
// the cosmetic choices: frame, card design, entry video and the entry switch.
class ProfileScreen final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString userId;
        bool isOwnProfile = false;
        QString viewerName;
        // The room I am in, told of my new frame and card; none outside a room.
        QPointer<room::RoomSessionController> roomSession;
    };
    struct Services {
        core::ApiClient& api;
        core::Translator translator;
        core::DiskImageCache* pictures = nullptr;
        core::Feed<core::RoyalFrameMap>* frames = nullptr;
        cosmetics::EntryEffectOverlay::FileSource entryFiles;
        cosmetics::EffectPlayerFactory entryPlayers;
    };

    ProfileScreen(Services services, Params params, QWidget* parent = nullptr);
    ~ProfileScreen() override;

    // Fetches the record (with my name as the visitor on someone else's profile).
    QCoro::Task<> load();
    QCoro::Task<> chooseFrame();
    QCoro::Task<> chooseCardDesign();
    QCoro::Task<> chooseRoyalEntry();
    QCoro::Task<> toggleEntryEffect(bool enabled);

    [[nodiscard]] const QVariantMap& profile() const { return m_profile; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] cosmetics::PickerSheet* openPicker() const { return m_picker; }
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }

private:
    QCoro::Task<std::optional<QString>> ask(cosmetics::PickerSheet* picker);
    void setBusy(bool busy);
    void failed(const QString& reason = {});
    void snack(const QString& text);
    void showProfile();

    Services m_services;
    Params m_params;
    QVariantMap m_profile;
    bool m_loaded = false;
    bool m_busy = false;
    QLabel* m_name = nullptr;
    QWidget* m_avatarSlot = nullptr;
    QWidget* m_avatar = nullptr;
    QPushButton* m_frameCard = nullptr;
    QPushButton* m_entryCard = nullptr;
    QToolButton* m_menu = nullptr;
    QPointer<cosmetics::PickerSheet> m_picker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
