#pragma once

#include "core/i18n/Translator.h"
#include "updater/UpdateInstaller.h"
#include "updater/UpdaterEnums.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv::updater {

class UpdateChecker;

// The card that blocks the client while a newer version is published. The only ways out
// are installing it and the exit button.
class UpdateDialog final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int code)> exit;                 // ends the process
        std::function<void(const QUrl&)> openDownloadPage;  // the system browser
        UpdateInstaller::ClientFactory clientFactory;
        UpdateInstaller::Launcher launcher;                 // empty: the platform's launcher
        InstallLimits limits;
    };

    UpdateDialog(UpdateChecker& checker, core::AppLang lang, Actions actions, QWidget* parent = nullptr);

    [[nodiscard]] UpdatePhase phase() const { return m_phase; }
    [[nodiscard]] std::optional<double> progress() const { return m_progress; }
    [[nodiscard]] bool showManualDownload() const { return m_showManualDownload; }
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool canAutoInstall() const;
    [[nodiscard]] QUrl downloadUrl() const;

    void setLanguage(core::AppLang lang);
    QCoro::Task<> install();

    // For tests and accessibility: the visible parts by role.
    [[nodiscard]] QPushButton* installButton() const { return m_install; }
    [[nodiscard]] QPushButton* downloadButton() const { return m_download; }
    [[nodiscard]] QPushButton* exitButton() const { return m_exit; }
    [[nodiscard]] QLabel* statusLabel() const { return m_status; }
    [[nodiscard]] QLabel* bodyLabel() const { return m_body; }
    [[nodiscard]] QLabel* failedLabel() const { return m_failed; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void onProgress(UpdatePhase phase, std::optional<double> fraction);

    UpdateChecker& m_checker;
    core::Translator m_tr;
    Actions m_actions;
    UpdatePhase m_phase = UpdatePhase::idle;
    std::optional<double> m_progress;
    bool m_showManualDownload = false;

    QWidget* m_card;
    QLabel* m_badge;
    QLabel* m_title;
    QLabel* m_body;
    QLabel* m_version;
    QProgressBar* m_bar;
    QLabel* m_status;
    QLabel* m_failed;
    QPushButton* m_install;
    QPushButton* m_download;
    QPushButton* m_exit;
};

}  // namespace kv::updater
