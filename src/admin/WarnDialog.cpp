/*
 * Asks for a warning text in a centred sheet and sends it for one member. The button and the Enter
 * key both lead to send(), which closes the sheet and then hands the call to the host's
 * runAction(), so the dialog does not wait for the answer.
 */
#include "admin/WarnDialog.h"

#include "admin/MemberActionHost.h"
#include "admin/ModerationApi.h"
#include "admin/SheetRows.h"
#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

// m_host is a plain reference, so the guard is kept beside it to tell whether the host still
// exists.
WarnDialog::WarnDialog(MemberActionHost& host, QString targetUid)
    : m_host(host), m_hostGuard(host.hostObject()), m_targetUid(std::move(targetUid))
{
    setObjectName(QStringLiteral("warnDialog"));
    const core::Translator t = host.hostTranslator();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    col->addWidget(plainLabel(t.tr("warn"), 16, 700, this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("warnText"));
    m_field->setPlaceholderText(t.tr("warn"));
    col->addWidget(m_field);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_warn = new QPushButton(t.tr("warn"), this);
    m_warn->setObjectName(QStringLiteral("warnSend"));
    actions->addWidget(m_cancel);
    actions->addWidget(m_warn);
    col->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &WarnDialog::close);
    connect(m_warn, &QPushButton::clicked, this, &WarnDialog::send);
    connect(m_field, &QLineEdit::returnPressed, this, &WarnDialog::send);
}

WarnDialog* WarnDialog::open(MemberActionHost& host, const QString& targetUid)
{
    auto* dialog = new WarnDialog(host, targetUid);
    auto* sheet = core::OverlaySheet::showOver(host.hostWindow(), dialog, core::OverlaySheet::Placement::center);
    if (!sheet)
        return nullptr;
    dialog->m_sheet = sheet;
    // Focus is set once the dialog is in its sheet, so the user can type at once.
    dialog->m_field->setFocus();
    return dialog;
}

void WarnDialog::send()
{
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        return;
    close();
    // With the host gone the warning is dropped; m_host must not be touched past this point.
    if (!m_hostGuard)
        return;
    core::ApiClient& api = m_host.hostApi();
    const QString roomId = m_host.hostRoomId();
    // The lambda carries copies of the texts, so it needs nothing from this dialog when it runs.
    const QString uid = m_targetUid;
    (void)m_host.runAction([&api, roomId, uid, text] { return ModerationApi(api).warn(roomId, uid, text); });
}

void WarnDialog::close()
{
    if (m_sheet)
        m_sheet->closeSheet();
}

}  // namespace kv::admin
