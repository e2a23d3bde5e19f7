/*
 * Asks for a PIN in a centred sheet and gives it to an awaiting caller. Return and the red button
 * both lead to submit, which lets only a well-formed PIN through to finish; cancel goes there with
 * none. finish calls m_done, empties the field and closes the sheet, and the destructor answers
 * none if the dialog ends without it. Whether the PIN is the right one is not decided here.
 */
#include "admin/RolePinEntryDialog.h"

#include "admin/RolePinDialog.h"
#include "admin/RolePinRules.h"
#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"
#include "room/screen/ChoiceWait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kv::admin {

RolePinEntryDialog::RolePinEntryDialog(const QString& label, core::AppLang language,
                                       std::function<void(std::optional<QString>)> done)
    : m_done(std::move(done))
{
    setObjectName(QStringLiteral("rolePinEntryDialog"));
    const core::Translator t(language);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(QStringLiteral("🔒"), this);
    icon->setStyleSheet(QStringLiteral("color:#D32F2F;font-size:18px;"));
    // The label is a name from outside: plain text.
    m_title = new QLabel(label.isEmpty() ? t.tr("role_pin_enter") : t.tr("role_pin_enter") + QStringLiteral(": ") + label,
                         this);
    m_title->setObjectName(QStringLiteral("rolePinEntryTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-weight:700;"));
    head->addWidget(icon);
    head->addWidget(m_title, 1);
    col->addLayout(head);
    auto* fieldLabel = new QLabel(t.tr("role_pin"), this);
    fieldLabel->setTextFormat(Qt::PlainText);
    col->addWidget(fieldLabel);
    m_field = makeRolePinField(this, QStringLiteral("rolePinEntryField"));
    col->addWidget(m_field);
    core::ModalOverlay::markInitialFocus(m_field);
    core::ModalOverlay::markOwnReturn(m_field);
    // The field's validator accepts short input, so Return can arrive with fewer than 4 digits;
    // submit has to check the length itself.
    connect(m_field, &QLineEdit::returnPressed, this, &RolePinEntryDialog::submit);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("rolePinEntryCancel"));
    m_submit = new QPushButton(t.tr("delete"), this);
    m_submit->setObjectName(QStringLiteral("rolePinEntrySubmit"));
    m_submit->setStyleSheet(QStringLiteral("background:#D32F2F;color:white;font-weight:700;padding:6px 14px;"));
    core::ModalOverlay::markCancel(m_cancel);
    actions->addWidget(m_cancel);
    actions->addWidget(m_submit);
    col->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &RolePinEntryDialog::cancel);
    connect(m_submit, &QPushButton::clicked, this, &RolePinEntryDialog::submit);
}

RolePinEntryDialog::~RolePinEntryDialog()
{
    // Still set only if finish never ran; the caller then gets no PIN instead of being left
    // waiting.
    if (m_done)
        std::exchange(m_done, {})(std::nullopt);
}

void RolePinEntryDialog::submit()
{
    // "123" returns here with the dialog open and the text kept, so the user can go on typing;
    // "1234" goes on to finish.
    if (!RolePinRules::isValidRolePin(m_field->text()))
        return;
    finish(m_field->text());
}

void RolePinEntryDialog::cancel() { finish(std::nullopt); }

void RolePinEntryDialog::finish(std::optional<QString> pin)
{
    if (m_done)
        std::exchange(m_done, {})(std::move(pin));
    // The typed PIN is wiped at once because the widget may live on until its deletion. The caller
    // is not affected: submit passed a copy of the text.
    m_field->clear();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<core::OverlaySheet*>(w)) {
            sheet->closeSheet();
            return;
        }
    deleteLater();
}

// The label is taken by value so that the coroutine holds its own copy and does not depend on the
// caller's string.
QCoro::Task<std::optional<QString>> RolePinEntryDialog::ask(QWidget* context, QString label, core::AppLang language)
{
    // Carries the PIN past the int that ChoiceWait returns; it is shared, so it remains readable
    // after the dialog is gone.
    auto result = std::make_shared<std::optional<QString>>();
    // Named first: GCC 12 frees a temporary argument inside co_await twice.
    std::function<void(std::function<void(int)>)> open = [=](std::function<void(int)> answer) {
        auto* dialog = new RolePinEntryDialog(label, language, [result, answer](std::optional<QString> pin) {
            *result = std::move(pin);
            // The PIN is stored first, since answering may resume the coroutine below right away.
            answer(result->has_value() ? 1 : -1);
        });
        if (!core::OverlaySheet::showOver(context, dialog, core::OverlaySheet::Placement::center))
            answer(-1);
    };
    const int answer = co_await room::ChoiceWait::wait(std::move(open));
    // Anything but 1 means cancelled, closed or not shown, and the slot is not read.
    if (answer != 1)
        co_return std::nullopt;
    co_return *result;
}

}  // namespace kv::admin
