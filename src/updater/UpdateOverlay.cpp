/*
 * Puts an update dialog over its child widget once the checker reports a newer version. The
 * constructor connects to the checker before it may start the check, so the result is not missed.
 * Each change signal then runs showDialogIfNeeded, where m_dialog also serves as the guard against
 * a second dialog.
 */
#include "updater/UpdateOverlay.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/async/Spawn.h"
#include "updater/UpdateChecker.h"

#include <QVBoxLayout>

namespace kv::updater {

UpdateOverlay::UpdateOverlay(QWidget* child, core::AppSettingsNotifier& settings, const UpdateConfig& config,
                             UpdateDialog::Actions actions, QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_settings(settings),
      m_actions(std::move(actions)),
      m_checker(new UpdateChecker(config.downloadSite, config.currentVersion, fetchText, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    connect(m_checker, &UpdateChecker::changed, this, &UpdateOverlay::showDialogIfNeeded);
    connect(&m_settings, &core::AppSettingsNotifier::languageChanged, this, [this](core::AppLang lang) {
        if (m_dialog)
            m_dialog->setLanguage(lang);
    });
    if (config.checkOnStart)
        core::spawn(m_checker->checkForUpdate());
}

UpdateOverlay::~UpdateOverlay() = default;

void UpdateOverlay::showDialogIfNeeded()
{
    if (m_dialog || !m_checker->available())
        return;
    // The page is disabled before the dialog takes focus, so keys cannot reach it either.
    m_child->setEnabled(false);
    m_dialog = new UpdateDialog(*m_checker, m_settings.language(), m_actions, this);
    // The dialog is not in the layout, so its size is set here and again in resizeEvent.
    m_dialog->setGeometry(rect());
    m_dialog->show();
    m_dialog->raise();
    m_dialog->setFocus();
}

void UpdateOverlay::resizeEvent(QResizeEvent* event)
{
    if (m_dialog)
        m_dialog->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace kv::updater
