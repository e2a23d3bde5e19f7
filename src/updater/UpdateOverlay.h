#pragma once

#include "updater/UpdateConfig.h"
#include "updater/UpdateDialog.h"

#include <QPointer>
#include <QWidget>

namespace kv::core {
class AppSettingsNotifier;
}

namespace kv::updater {

class UpdateChecker;

// Wraps every page: shows the page and, once the one check of this run found a newer
// version, the update card over all of it. The page below stays but cannot be reached.
class UpdateOverlay final : public QWidget {
    Q_OBJECT
public:
    UpdateOverlay(QWidget* child, core::AppSettingsNotifier& settings, const UpdateConfig& config,
                  UpdateDialog::Actions actions = {}, QWidget* parent = nullptr);
    ~UpdateOverlay() override;

    [[nodiscard]] UpdateChecker& checker() const { return *m_checker; }
    [[nodiscard]] UpdateDialog* dialog() const { return m_dialog; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDialogIfNeeded();

    QWidget* m_child;
    core::AppSettingsNotifier& m_settings;
    UpdateDialog::Actions m_actions;
    UpdateChecker* m_checker;
    QPointer<UpdateDialog> m_dialog;
};

}  // namespace kv::updater
