#pragma once

#include "admin/SettingsPage.h"
#include "core/records/RoomSettings.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace kv::admin {

// The room's lock: "open", "code" with a new four-digit code, or "none" with an optional
// reason shown to refused visitors. The code is checked on the page before any request; a
// field the selection hides keeps its text but is never sent. Ends with the saved mode.
class RoomLockDialog final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxReason = 120;

    RoomLockDialog(QWidget& window, core::ApiClient& api, QString roomId, const core::LockMode& current,
                   core::AppLang language);

    [[nodiscard]] const core::LockMode& selected() const { return m_selected; }
    // The rows of "open", "code" and "none" (0, 1, 2).
    [[nodiscard]] QRadioButton* row(int index) const;
    [[nodiscard]] QLineEdit* codeField() const { return m_code; }
    [[nodiscard]] QPlainTextEdit* reasonField() const { return m_reason; }
    [[nodiscard]] QWidget* codeBlock() const { return m_codeBlock; }
    [[nodiscard]] QWidget* reasonBlock() const { return m_reasonBlock; }

    [[nodiscard]] static const QStringList& modes();
    // Exactly four ASCII digits once trimmed.
    [[nodiscard]] static bool isLockCode(const QString& trimmed);

protected:
    bool readyToSave() override;
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
    [[nodiscard]] QVariant savedResult() const override { return m_selected; }

private:
    void select(const core::LockMode& mode);

    core::LockMode m_selected;
    QButtonGroup* m_group = nullptr;
    QWidget* m_codeBlock = nullptr;
    QWidget* m_reasonBlock = nullptr;
    QLineEdit* m_code = nullptr;
    QPlainTextEdit* m_reason = nullptr;
};

}  // namespace kv::admin
