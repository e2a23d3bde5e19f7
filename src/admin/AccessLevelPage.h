#pragma once

#include "admin/SettingsPage.h"
#include "core/records/RoomSettings.h"

class QButtonGroup;
class QRadioButton;

namespace kv::admin {

// A settings page choosing one access level: a hint, then one radio row for each of
// "everyone", "moderators" and "none". A level outside the three marks no row and is sent
// unchanged; Save sends the selection even when it did not change.
class AccessLevelPage : public SettingsPage {
    Q_OBJECT
public:
    // The page's texts: the title, the hint and the three row labels, as translation keys.
    struct Texts {
        const char* title;
        const char* hint;
        const char* everyone;
        const char* moderators;
        const char* none;
    };

    AccessLevelPage(QWidget& window, core::ApiClient& api, QString roomId, core::AccessLevel current,
                    core::AppLang language, Texts texts);

    [[nodiscard]] const core::AccessLevel& selected() const { return m_selected; }
    // The row of "everyone", "moderators" and "none" (0, 1, 2).
    [[nodiscard]] QRadioButton* row(int index) const;
    [[nodiscard]] QButtonGroup* rows() const { return m_group; }

    [[nodiscard]] static const QStringList& levels();

protected:
    [[nodiscard]] QVariant savedResult() const override { return m_selected; }

private:
    core::AccessLevel m_selected;
    QButtonGroup* m_group = nullptr;
};

}  // namespace kv::admin
