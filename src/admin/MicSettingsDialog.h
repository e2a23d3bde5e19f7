#pragma once

#include "admin/SettingsPage.h"
#include "core/records/RoomSettings.h"

#include <functional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace kv::admin {

// The seconds a field stands for: its trimmed text as a decimal integer, 0 when it is none or
// not above zero (no limit), at most 86400. Digits beyond an int's range give 86400.
[[nodiscard]] int clampMicSeconds(const QString& text);

// The room's microphone access level and microphone times on one page. Save sends the level
// when it differs from the one handed in (reported at once through onAccessChanged), then the
// times, but only when a seconds field was edited: the room's current times are never loaded,
// so the prefilled 600 and 300 must not overwrite them. With nothing changed Save sends
// nothing and closes. The page ends without a result.
class MicSettingsDialog final : public SettingsPage {
    Q_OBJECT
public:
    static constexpr int kMaxSeconds = 86400;

    MicSettingsDialog(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                      core::AppLang language, std::function<void(const core::AccessLevel&)> onAccessChanged);

    [[nodiscard]] const core::AccessLevel& selected() const { return m_selected; }
    // The rows of "everyone", "moderators" and "none" (0, 1, 2).
    [[nodiscard]] QRadioButton* row(int index) const;
    [[nodiscard]] QLineEdit* moderatorField() const { return m_moderators; }
    [[nodiscard]] QLineEdit* guestField() const { return m_guests; }
    [[nodiscard]] bool timesEdited() const { return m_timesEdited; }

protected:
    QCoro::Task<QJsonObject> sendSave(core::ApiClient& api) override;
    [[nodiscard]] QVariant savedResult() const override { return {}; }

private:
    QLineEdit* secondsField(const QString& prefill, const char* name);

    core::AccessLevel m_initial;
    core::AccessLevel m_selected;
    std::function<void(const core::AccessLevel&)> m_onAccessChanged;
    QButtonGroup* m_group = nullptr;
    QLineEdit* m_moderators = nullptr;
    QLineEdit* m_guests = nullptr;
    bool m_timesEdited = false;
};

}  // namespace kv::admin
