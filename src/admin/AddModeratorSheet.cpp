/*
 * Builds the sheet that adds a moderator and starts the matching request on its ModeratorsScreen.
 * One form serves both kinds: showRoyal() relabels and hides fields as the toggle changes, and
 * submit() reads the same toggle to choose the call. The sheet closes before the request starts,
 * so the call is made on the screen and uses only values copied beforehand.
 */
#include "admin/AddModeratorSheet.h"

#include "admin/ModeratorsScreen.h"
#include "core/async/Spawn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// Gives an empty key when no colour can be assigned; first() must not be called on an empty list.
QString firstKey(const ModeratorsScreen& screen)
{
    const auto choices = screen.assignableRoleColors();
    return choices.isEmpty() ? QString() : choices.first().value(QLatin1String("key")).toString();
}

}  // namespace

// The base class receives the first colour together with that colour's default permissions, so the
// two match when the sheet opens.
AddModeratorSheet::AddModeratorSheet(ModeratorsScreen& screen)
    : RoleSheetParts(screen, firstKey(screen), PermissionSet(screen.state().colors.defaultPermissions(firstKey(screen))),
                     false)
{
    setObjectName(QStringLiteral("addModeratorSheet"));
    const core::Translator& t = translator();
    auto* title = plainLabel(t.tr("add_moderator"), this, "font-size:16px;font-weight:700;");
    title->setAlignment(Qt::AlignCenter);
    column()->addWidget(title);
    m_royal = new QCheckBox(t.tr("royal_mod_toggle"), this);
    m_royal->setObjectName(QStringLiteral("royalToggle"));
    column()->addWidget(m_royal);
    column()->addWidget(plainLabel(t.tr("royal_mod_hint"), this, "color:#757575;font-size:12px;"));
    m_nameLabel = plainLabel(t.tr("your_name"), this);
    column()->addWidget(m_nameLabel);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("moderatorName"));
    column()->addWidget(m_name);
    m_passwordLabel = plainLabel(t.tr("password"), this);
    column()->addWidget(m_passwordLabel);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("moderatorPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    column()->addWidget(m_password);
    addColorChips();
    addDivider();
    column()->addWidget(plainLabel(t.tr("permissions"), this, "font-weight:700;"));
    addDeviceLockRow();
    addPermissionArea();
    m_submit = new QPushButton(this);
    m_submit->setObjectName(QStringLiteral("moderatorSubmit"));
    m_submit->setStyleSheet(QStringLiteral("font-weight:700;padding:8px;"));
    column()->addWidget(m_submit);
    column()->addStretch(1);
    connect(m_royal, &QCheckBox::toggled, this, &AddModeratorSheet::showRoyal);
    connect(m_submit, &QPushButton::clicked, this, &AddModeratorSheet::submit);
    // The box starts unchecked and toggled has not fired, so this call sets the first state,
    // including the submit button's text. It must come after the widgets and the device lock row
    // are made, because showRoyal() uses them all.
    showRoyal(false);
}

// Hiding a field does not clear it: a password typed before the toggle was switched on is there
// again when it is switched off.
void AddModeratorSheet::showRoyal(bool royal)
{
    const core::Translator& t = translator();
    m_nameLabel->setText(t.tr(royal ? "royal_name_label" : "your_name"));
    m_passwordLabel->setVisible(!royal);
    m_password->setVisible(!royal);
    deviceLockRow()->setVisible(!royal);
    m_submit->setText(t.tr(royal ? "royal_mod_grant" : "add_moderator"));
}

void AddModeratorSheet::submit()
{
    // All input is copied before closeSheet(), so nothing below reads the sheet's widgets once it
    // is closing. The name loses its outer spaces, while the password is kept exactly as typed.
    const bool royal = m_royal->isChecked();
    const QString name = m_name->text().trimmed();
    const QString password = m_password->text();
    const QString color = chosenColor();
    const QStringList permissions = chosenPermissions().keys();
    const bool lock = deviceLock();
    // QPointer turns null if the screen is destroyed, so the check after closing keeps the calls
    // below off a dead screen.
    QPointer<ModeratorsScreen> page = screen();
    closeSheet();
    if (!page)
        return;
    // The royal call takes neither the password nor the device lock, so values left in the hidden
    // fields are dropped.
    if (royal)
        core::spawn(page->grantRoyalModerator(name, color, permissions));
    else
        core::spawn(page->createModerator(name, password, color, permissions, lock));
}

}  // namespace kv::admin
