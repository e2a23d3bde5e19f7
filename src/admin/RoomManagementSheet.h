#pragma once

#include "core/i18n/Translator.h"
#include "core/records/RoomSettings.h"
#include "core/ui/ModalOverlay.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

class SubscriptionCard;

// The room's management page: over the room, from the options menu's "room_settings". It
// shows the items my role and keys allow (the gates read the copy taken at opening), the
// subscription card once the expiry answer is usable, and hands every value a settings page
// saved to the room page's setter. It keeps its own copy of all seven settings, each replaced
// by its page's result, so a page opened again starts from what was saved last.
class RoomManagementSheet final : public core::ModalOverlay {
    Q_OBJECT
public:
    // What the page is opened with; fixed for its life.
    struct Inputs {
        QString roomId;
        QSet<QString> permissions;
        QString role;
        core::RoomSettings settings;
        std::function<void(const core::AccessLevel&)> onCameraAccess;
        std::function<void(const core::AccessLevel&)> onPrivateAccess;
        std::function<void(const core::AccessLevel&)> onMicAccess;
        std::function<void(const core::LockMode&)> onLockMode;
        std::function<void(const QString&)> onBackground;
        std::function<void(const std::optional<core::BarColors>&)> onBarColors;
        // The room page's setWelcome, then its applyWelcomeToSession.
        std::function<void(const core::WelcomeMessage&)> onWelcome;
    };

    // One item's page, opened over the window for the room. input: the value the page starts
    // from (for the logs {"role", "canClear"}); onAccessChanged: the microphone page's live
    // level. Gives the saved value, or none when left without saving.
    struct PageCall {
        QWidget* window = nullptr;
        QString roomId;
        QVariant input;
        std::function<void(const QString&)> onAccessChanged;
    };
    using PageOpener = std::function<QCoro::Task<std::optional<QVariant>>(PageCall)>;

    struct Item {
        QString titleKey;
        QString glyph;
        QColor accent;
    };
    // The thirteen items in order, by title key.
    [[nodiscard]] static const QList<Item>& items();

    RoomManagementSheet(QWidget& window, core::ApiClient& api, Inputs inputs, QHash<QString, PageOpener> pages,
                        core::AppLang language);
    ~RoomManagementSheet() override;

    // The role is staff, or the opening copy of my keys holds the key.
    [[nodiscard]] bool allows(const QString& key) const;
    [[nodiscard]] bool isOwnerRole() const;
    // Whether an item (by title key) is shown for the opening copy of my access.
    [[nodiscard]] bool shows(const QString& titleKey) const;
    // The title keys of the items shown, in order.
    [[nodiscard]] QStringList shownItems() const;
    [[nodiscard]] QPushButton* itemButton(const QString& titleKey) const;
    [[nodiscard]] SubscriptionCard* card() const { return m_card; }
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    // The page's copy of the settings now.
    [[nodiscard]] const core::RoomSettings& copies() const { return m_copy; }
    // The expiry answer was read (usable or not).
    [[nodiscard]] bool expiryAnswered() const { return m_expiryAnswered; }

    // Opens an item's page (what a tap does).
    void openItem(const QString& titleKey);
    // Takes the page away.
    void leave();

    [[nodiscard]] static core::WelcomeMessage welcomeFrom(const QVariantMap& map);
    [[nodiscard]] static QVariantMap welcomeMap(const core::WelcomeMessage& welcome);

Q_SIGNALS:
    void expiryLoaded();
    void closed();

protected:
    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadExpiry();
    QCoro::Task<> runItem(QString titleKey);
    void rebuildList();
    void handleResult(const QString& titleKey, const QVariant& value);

    core::ApiClient& m_api;
    Inputs m_in;
    core::RoomSettings m_copy;
    QHash<QString, PageOpener> m_pages;
    core::Translator m_t;
    std::optional<QJsonObject> m_expiry;
    bool m_expiryAnswered = false;
    QVBoxLayout* m_list = nullptr;
    SubscriptionCard* m_card = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_back = nullptr;
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace kv::admin
