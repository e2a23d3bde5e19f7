/*
 * Offers two kinds of ban in a centred sheet and hands the answer to a callback. The buttons and a
 * tap outside all end in choose(), which takes the callback out of the dialog, closes the sheet
 * and then calls it. Dialogs are made through open(), since the constructor sets neither callback
 * nor sheet.
 */
#include "admin/BanDialog.h"

#include "admin/SheetRows.h"
#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

BanDialog::BanDialog(const QString& title, const QString& name, const core::Translator& t)
{
    setObjectName(QStringLiteral("banDialog"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    auto* head = new QHBoxLayout;
    auto* icon = plainLabel(QStringLiteral("⛔"), 18, 400, this);
    icon->setStyleSheet(QStringLiteral("color:#E53935; font-size:18px;"));
    icon->setWordWrap(false);
    head->addWidget(icon);
    m_title = plainLabel(name.isEmpty() ? title : title + QStringLiteral(": ") + name, 16, 700, this);
    m_title->setObjectName(QStringLiteral("banTitle"));
    head->addWidget(m_title, 1);
    col->addLayout(head);
    m_plain = sheetRow(t.tr("ban_plain"), QColor(0xE5, 0x39, 0x35), this);
    col->addWidget(m_plain);
    col->addWidget(sheetDivider(this));
    m_withIp = sheetRow(t.tr("ban_with_ip"), QColor(0xB7, 0x1C, 0x1C), this);
    col->addWidget(m_withIp);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("banCancel"));
    actions->addWidget(m_cancel);
    col->addLayout(actions);
    connect(m_plain, &QPushButton::clicked, this, [this] { choose(false); });
    connect(m_withIp, &QPushButton::clicked, this, [this] { choose(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { choose(std::nullopt); });
}

BanDialog* BanDialog::open(QWidget* window, const QString& title, const QString& name, const core::Translator& t,
                           OnChoice onChoice)
{
    auto* dialog = new BanDialog(title, name, t);
    dialog->m_onChoice = std::move(onChoice);
    auto* sheet = core::OverlaySheet::showOver(window, dialog, core::OverlaySheet::Placement::center, false);
    // In this case the caller gets nullptr and the callback is dropped without an answer.
    if (!sheet)
        return nullptr;  // the dialog went with it
    dialog->m_sheet = sheet;
    // With the dialog as context object the connection ends when the dialog is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(sheet, &core::OverlaySheet::outsideTapped, dialog, [dialog] { dialog->choose(std::nullopt); });
    return dialog;
}

void BanDialog::choose(std::optional<bool> withIp)
{
    // The callback moves to a local because closing the sheet may destroy the dialog; no member is
    // touched after that. Clearing the member makes a second choose() find nothing to call, as a
    // moved-from std::function has no specified content.
    OnChoice answer = std::move(m_onChoice);
    m_onChoice = nullptr;
    if (m_sheet)
        m_sheet->closeSheet();
    if (answer)
        answer(withIp);
}

}  // namespace kv::admin
