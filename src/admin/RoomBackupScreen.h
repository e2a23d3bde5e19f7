#pragma once

#include "admin/BackupInfo.h"
#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The room's one server-side copy of its moderators, bans and blocks: create or overwrite it,
// restore from it, delete it. One busy flag disables every button while an action runs.
class RoomBackupScreen final : public core::ModalOverlay {
    Q_OBJECT
public:
    enum class Action { create, restore, remove };

    RoomBackupScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);
    ~RoomBackupScreen() override;

    static RoomBackupScreen* open(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);

    void load();
    void leave();
    // What the buttons do: the confirmation where one is due, then the call.
    void startCreate();
    void startRestore();
    void startDelete();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const std::optional<BackupInfo>& info() const { return m_info; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QPushButton* mainButton() const { return m_main; }
    [[nodiscard]] QPushButton* restoreButton() const { return m_restore; }
    [[nodiscard]] QPushButton* deleteButton() const { return m_delete; }
    [[nodiscard]] QWidget* mainSpinner() const { return m_spinner; }
    // The card's lines as shown.
    [[nodiscard]] QStringList cardTexts() const;

Q_SIGNALS:
    void loaded();
    void actionEnded();

protected:
    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runAction(Action action);
    void confirmThen(const char* textKey, const QColor& color, Action action);
    void rebuild();

    core::ApiClient& m_api;
    QString m_roomId;
    core::AppLang m_language;
    core::Translator m_t;
    std::optional<BackupInfo> m_info;
    bool m_known = false;  // a load has answered at least once
    bool m_loading = true;
    bool m_busy = false;
    bool m_leaving = false;

    QLabel* m_title = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_card = nullptr;
    QWidget* m_cardBox = nullptr;
    QPushButton* m_main = nullptr;
    QWidget* m_spinner = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_delete = nullptr;
};

}  // namespace kv::admin
