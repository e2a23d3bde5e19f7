/*
 * Builds a small question box and turns its outcome into an awaitable bool. The static ask opens
 * the widget in a centred OverlaySheet and suspends on ChoiceWait; the buttons go through finish,
 * which hands the answer to m_done and closes the sheet. The destructor covers the ways of closing
 * that bypass the buttons. m_done is emptied as it is used, so one dialog answers once.
 */
#include "admin/RoleConfirmDialog.h"

#include "core/i18n/Translator.h"
#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"
#include "room/screen/ChoiceWait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

RoleConfirmDialog::RoleConfirmDialog(const char* titleKey, const char* textKey, const char* actionKey,
                                     core::AppLang language, std::function<void(bool)> done)
    : m_done(std::move(done))
{
    setObjectName(QStringLiteral("roleConfirmDialog"));
    const core::Translator t(language);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    auto* title = new QLabel(t.tr(titleKey), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
    auto* text = new QLabel(t.tr(textKey), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    col->addWidget(title);
    col->addWidget(text);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("roleConfirmCancel"));
    m_confirm = new QPushButton(t.tr(actionKey), this);
    m_confirm->setObjectName(QStringLiteral("roleConfirmAction"));
    m_confirm->setStyleSheet(QStringLiteral("color:#D32F2F;font-weight:700;"));
    core::ModalOverlay::markCancel(m_cancel);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    col->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(true); });
}

// A still filled m_done means that no button was pressed; without this call the coroutine in ask
// would get no answer from a dialog closed another way.
RoleConfirmDialog::~RoleConfirmDialog()
{
    if (m_done)
        std::exchange(m_done, {})(false);
}

void RoleConfirmDialog::finish(bool answer)
{
    // The exchange empties m_done before the call, so if the callback leads back here or to the
    // destructor, nothing is answered twice.
    if (m_done)
        std::exchange(m_done, {})(answer);
    // The sheet is found by walking up the parents; with none around it, the dialog deletes itself
    // instead.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<core::OverlaySheet*>(w)) {
            sheet->closeSheet();
            return;
        }
    deleteLater();
}

// The lambda copies the key pointers, not their text, so the keys must stay valid until the dialog
// is built, as string literals do.
QCoro::Task<bool> RoleConfirmDialog::ask(QWidget* context, const char* titleKey, const char* textKey,
                                         const char* actionKey, core::AppLang language)
{
    // Named first: GCC 12 frees a temporary argument inside co_await twice.
    std::function<void(std::function<void(int)>)> open = [=](std::function<void(int)> answer) {
        auto* dialog =
            new RoleConfirmDialog(titleKey, textKey, actionKey, language, [answer](bool yes) { answer(yes ? 1 : 0); });
        if (!core::OverlaySheet::showOver(context, dialog, core::OverlaySheet::Placement::center))
            answer(0);
    };
    const int answer = co_await room::ChoiceWait::wait(std::move(open));
    co_return answer == 1;
}

}  // namespace kv::admin
