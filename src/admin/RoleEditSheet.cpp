/*
 * Fills the shared role sheet with the fields for editing one role and sends the result through
 * the moderators page. The values the role had on opening are kept in the m_start members, while
 * the current ones live in the widgets and in the base's colour, lock and permission state. draft
 * puts both sets side by side, and RoleUpdateBody builds the request from them.
 */
#include "admin/RoleEditSheet.h"

#include "admin/ModeratorsScreen.h"
#include "core/async/Spawn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// The role's own permissions win when it has them; otherwise the ticks start from the defaults of
// its colour.
PermissionSet startSet(const ModeratorsScreen& screen, const RoomRole& role)
{
    if (const auto own = role.permissions())
        return PermissionSet(*own);
    return PermissionSet(screen.state().colors.defaultPermissions(role.colorKey()));
}

}  // namespace

RoleEditSheet::RoleEditSheet(ModeratorsScreen& screen, const RoomRole& role)
    : RoleSheetParts(screen, role.colorKey(), startSet(screen, role), role.deviceLocked()),
      m_startName(role.name()),
      m_startColor(role.colorKey()),
      m_startLock(role.deviceLocked())
{
    setObjectName(QStringLiteral("roleEditSheet"));
    const core::Translator& t = translator();
    m_title = plainLabel(t.tr("edit") + QStringLiteral(" — ") + m_startName, this, "font-size:16px;font-weight:700;");
    m_title->setObjectName(QStringLiteral("roleEditTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column()->addWidget(m_title);
    column()->addWidget(plainLabel(t.tr("your_name"), this));
    m_name = new QLineEdit(m_startName, this);
    m_name->setObjectName(QStringLiteral("roleName"));
    column()->addWidget(m_name);
    column()->addWidget(plainLabel(t.tr("new_password_optional"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("rolePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    column()->addWidget(m_password);
    addColorChips();
    addDivider();
    column()->addWidget(plainLabel(t.tr("permissions"), this, "font-weight:700;"));
    addDeviceLockRow();
    addPermissionArea();
    m_save = new QPushButton(t.tr("save"), this);
    m_save->setObjectName(QStringLiteral("roleSave"));
    m_save->setStyleSheet(QStringLiteral("font-weight:700;padding:8px;"));
    column()->addWidget(m_save);
    column()->addStretch(1);
    connect(m_save, &QPushButton::clicked, this, &RoleEditSheet::save);
}

RoleUpdateBody RoleEditSheet::draft() const
{
    // The members are filled by position: first the three starting values, then the current ones.
    // Password and permissions have no starting value to compare with.
    return RoleUpdateBody{m_startName,        m_startColor,  m_startLock,          m_name->text(),
                          m_password->text(), chosenColor(), chosenPermissions(), deviceLock()};
}

void RoleEditSheet::save()
{
    // The body, the old name and the page pointer are taken before the sheet closes, so the steps
    // after closeSheet touch no member or field of it. The old name is what tells saveRole which
    // role to change, even when the name field was edited.
    const nlohmann::ordered_json body = draft().build();
    const QString startName = m_startName;
    QPointer<ModeratorsScreen> page = screen();
    closeSheet();
    if (page)
        core::spawn(page->saveRole(startName, body));
}

}  // namespace kv::admin
