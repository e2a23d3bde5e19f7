#pragma once

#include "admin/ModerationAnswer.h"
#include "admin/OrangeCodeCard.h"
#include "admin/OrangeLookupAnswer.h"
#include "admin/RoleColorChoices.h"
#include "admin/RolePinState.h"
#include "admin/RoomRole.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {


// What the moderators page shows, in one place; each load replaces its lists and maps.
struct ModeratorsScreenState {
    QList<RoomRole> roles;
    RoleColorChoices colors;
    bool loading = true;
    std::optional<QString> error;
    RolePinState pin;
    // The member-code field's text lives in the card's field.
    std::optional<OrangeLookupAnswer> lookup;
    bool lookupBusy = false;
};

// The roles of one room, where staff manage them: the role PIN and member-code cards (when the
// server lets me set the PIN), one card per role, and the add button. It covers its window,
// loads once when first shown and after every action; the newest started load wins. The server
// decides every right; the page gates only by the PIN state the server sent.
class ModeratorsScreen final : public core::ModalOverlay {
    Q_OBJECT
public:
    // Opens the page over the window (one at a time) and returns it.
    static ModeratorsScreen* open(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);
    // Opens it and waits until it is gone (left, or taken down with its window).
    static QCoro::Task<> run(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);

    ModeratorsScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);
    ~ModeratorsScreen() override;

    using Action = std::function<QCoro::Task<ModerationAnswer>()>;
    using PinAction = std::function<QCoro::Task<ModerationAnswer>(std::optional<QString> pin)>;

    QCoro::Task<> load();
    // Awaits the action; a refusal shows its reason (with the PIN tries left), then the page
    // reloads. A raised error shows its text, without a reload.
    QCoro::Task<> runRoleAction(Action action);
    void showRoleError(const ModerationAnswer& answer);
    // Asks the PIN when one is set, runs at once when I am exempt, else refuses with a hint.
    QCoro::Task<> guardWithRolePin(QString label, PinAction action);

    QCoro::Task<> deleteRole(QString name);
    QCoro::Task<> removeRoyalModerator(QString name);
    QCoro::Task<> removeOrangeMember(QString name);
    QCoro::Task<> changeRolePin();
    QCoro::Task<> saveRole(QString startName, nlohmann::ordered_json changes);
    QCoro::Task<> createModerator(QString name, QString password, QString colorKey, QStringList permissions,
                                  bool deviceLock);
    QCoro::Task<> grantRoyalModerator(QString name, QString colorKey, QStringList permissions);
    // The sheets; the add sheet opens only while an assignable colour exists.
    void openAddModerator();
    void openRoleEdit(const RoomRole& role);

    [[nodiscard]] QString colorDisplayName(const QString& key) const { return m_state.colors.displayName(key); }
    [[nodiscard]] std::optional<QString> colorHexOf(const QString& key) const { return m_state.colors.hexOf(key); }
    [[nodiscard]] static QColor swatchColor(const std::optional<QString>& hex)
    {
        return RoleColorChoices::swatchColor(hex);
    }
    [[nodiscard]] QList<room::RoleColorRow> assignableRoleColors() const { return m_state.colors.assignable(); }

    [[nodiscard]] const ModeratorsScreenState& state() const { return m_state; }
    [[nodiscard]] ModeratorsScreenState& mutableState() { return m_state; }
    [[nodiscard]] const QString& roomId() const { return m_roomId; }
    [[nodiscard]] core::ApiClient& api() const { return m_api; }
    [[nodiscard]] core::AppLang language() const { return m_language; }
    [[nodiscard]] const core::Translator& translator() const { return m_t; }
    [[nodiscard]] bool shown() const { return !m_left; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] OrangeCodeCard* orangeCard() const { return m_orange; }
    // How many loads were started; tests wait on it.
    [[nodiscard]] int loadsStarted() const { return m_loadSeq; }

    // Leaves the page; nothing is sent.
    void leave();
    // Builds the body from the state again (after a change of the state).
    void rebuild();

Q_SIGNALS:
    void loaded();
    void left();

protected:
    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    core::ApiClient& m_api;
    QString m_roomId;
    core::AppLang m_language;
    core::Translator m_t;
    ModeratorsScreenState m_state;
    int m_loadSeq = 0;
    bool m_loadedOnce = false;
    bool m_left = false;
    QLabel* m_title = nullptr;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_bodyHolder = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_add = nullptr;
    QPointer<OrangeCodeCard> m_orange;
};

}  // namespace kv::admin
