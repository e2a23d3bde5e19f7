#pragma once

#include "lobby/entry/RoomEntryFlow.h"
#include "lobby/entry/SavedAccount.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv::core {
class DiskImageCache;
class OverlaySheet;
class PictureView;
class Router;
class Scope;
}  // namespace kv::core

namespace kv::lobby {

class SavedAccountStore;

// What the entry sheet needs besides the room.
struct RoomEntryDeps {
    EntryServices services;
    SavedAccountStore& accounts;
    core::DiskImageCache& pictures;
    core::Router* router;

    [[nodiscard]] static RoomEntryDeps fromScope(core::Scope& scope, core::Router* router);
};

// The form a user enters one room with: the entry mode (guest, moderator, registered), the
// name, password and member code, the avatar and the saved accounts. While a login runs every
// button and the Enter key of the last field do nothing.
class RoomEntryDialog final : public QWidget, private EntryView {
    Q_OBJECT
public:
    enum Port { guest = 0, moderator = 1, registered = 2 };

    RoomEntryDialog(RoomEntryDeps deps, QString roomId, QString roomName, QWidget* parent = nullptr);
    ~RoomEntryDialog() override;

    // Opens the sheet over the router's page as its popup "sheet:roomEntry".
    static RoomEntryDialog* open(RoomEntryDeps deps, const QString& roomId, const QString& roomName);

    // How the sheet closes (the router's pop when it opened it).
    void setCloser(std::function<void()> close) { m_close = std::move(close); }

    [[nodiscard]] Port port() const { return m_port; }
    void setPort(Port port);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool royal() const { return m_flow->royal(); }
    [[nodiscard]] const QList<SavedAccount>& savedAccounts() const { return m_saved; }
    [[nodiscard]] std::optional<QString> avatar() const { return m_avatar; }

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QPushButton* portButton(Port port) const;
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QLineEdit* codeField() const { return m_code; }
    [[nodiscard]] QCheckBox* showPasswordBox() const { return m_showPassword; }
    [[nodiscard]] QPushButton* enterButton() const { return m_enter; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* changePasswordButton() const { return m_changePassword; }
    [[nodiscard]] QToolButton* savedAccountsButton() const { return m_savedButton; }
    [[nodiscard]] QToolButton* avatarButton() const { return m_avatarButton; }

    // The buttons' actions (each does nothing while busy).
    void submit();
    void saveAccount();
    void openSavedAccounts();
    void openAvatars();
    void changeMemberPassword();
    void applyAccount(const SavedAccount& account);

    // As tall as the form, at most most of the window; the rest scrolls.
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void savedAccountsChanged();

private:
    // EntryView
    void setBusy(bool busy) override;
    void showEntryMessage(const QString& text) override;
    void showOutcome(const EntryOutcome& outcome) override;
    QCoro::Task<std::optional<bool>> askSupportVisibility() override;
    void navigate(const core::RoomJoinInfo& join) override;

    [[nodiscard]] core::Translator translator() const;
    [[nodiscard]] EntryForm form() const;
    void setAvatar(std::optional<QString> url);
    void closeSheet();
    QCoro::Task<> loadAccounts();
    QCoro::Task<> addAccount(SavedAccount account);
    QCoro::Task<> removeAccount(QString key);

    RoomEntryDeps m_deps;
    QString m_roomId;
    QString m_roomName;
    std::shared_ptr<RoomEntryFlow> m_flow;
    std::function<void()> m_close;
    Port m_port = guest;
    bool m_busy = false;
    std::optional<QString> m_avatar;
    QList<SavedAccount> m_saved;

    QWidget* m_body;
    QLabel* m_title;
    QButtonGroup* m_ports;
    QLineEdit* m_name;
    QToolButton* m_savedButton;
    QToolButton* m_avatarButton;
    core::PictureView* m_avatarPicture;
    QWidget* m_avatarBadge;
    QWidget* m_passwordRow;
    QLineEdit* m_password;
    QCheckBox* m_showPassword;
    QLineEdit* m_code;
    QPushButton* m_enter;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QPushButton* m_changePassword;
    QPointer<core::OverlaySheet> m_subSheet;
};

}  // namespace kv::lobby
