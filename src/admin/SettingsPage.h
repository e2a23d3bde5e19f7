#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"

#include <QJsonObject>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <vector>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The form every room settings page shares: a title bar with the back button, a scrolling
// column with 16 px on every side, and Save at its end, disabled while a save runs. The page
// covers its window and ends once, with the saved result or with none (back, Escape); after an
// await nothing happens once it has ended.
class SettingsPage : public core::ModalOverlay {
    Q_OBJECT
public:
    SettingsPage(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language);
    ~SettingsPage() override;

    // The result once the page ends: the saved value, or none when it was left.
    QCoro::Task<std::optional<QVariant>> result();

    // Ends the page without a result.
    void leave();
    // Runs the save sequence (what Save does).
    void save();

    [[nodiscard]] bool ended() const { return m_outcome->done; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const QString& roomId() const { return m_roomId; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

Q_SIGNALS:
    void finished();

protected:
    // The page's own store call; it copies what it sends before its first await.
    virtual QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) = 0;
    // The result handed back after a successful save.
    [[nodiscard]] virtual QVariant savedResult() const = 0;
    // Checks made on the page before any request; false stops Save with nothing sent.
    virtual bool readyToSave() { return true; }

    void setTitleKey(const char* key);
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] const core::Translator& translator() const { return m_t; }
    // Adds Save at the end of the column; subclasses call it after their rows.
    void addSaveButton();
    // A wrapping plain-text label (its text may come from outside), with an optional style.
    [[nodiscard]] static QLabel* plainLabel(const QString& text, const QString& name, const char* style = nullptr);

    void onCancel() override { leave(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    struct Outcome {
        bool done = false;
        std::optional<QVariant> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

private:
    QCoro::Task<> runSave();
    void showBusy(bool busy);
    void end(std::optional<QVariant> value);

    core::ApiClient& m_api;
    QString m_roomId;
    core::AppLang m_language;
    core::Translator m_t;
    std::shared_ptr<Outcome> m_outcome = std::make_shared<Outcome>();
    bool m_busy = false;
    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_saveSpinner = nullptr;
};

}  // namespace kv::admin
