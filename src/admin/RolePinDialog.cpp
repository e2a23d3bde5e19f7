/*
 * Shows a form for a new PIN, typed twice, with the current PIN above it when that is needed, and
 * returns the input to an awaiting caller. save runs RolePinRules over the fields: an error is
 * shown in place and the dialog stays, while a pass goes to finish. finish, also reached from
 * cancel, delivers through m_done and closes the surrounding sheet. ask wraps all this in a
 * coroutine, and the destructor reports no result if nothing was delivered before.
 */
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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace kv::admin {

// Shared with RolePinEntryDialog. It limits what can be typed, not the minimum length, which the
// callers check on submitting.
QLineEdit* makeRolePinField(QWidget* parent, const QString& objectName)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(objectName);
    f->setEchoMode(QLineEdit::Password);
    f->setMaxLength(8);
    // The pattern accepts 0 to 8 digits on purpose of Return: QLineEdit emits returnPressed only
    // for acceptable input, so a minimum here would keep a short PIN from reaching the check and
    // its message. The field owns the validator.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), f));
    // These are hints for input methods; the validator is what keeps other characters out.
    f->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return f;
}

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

// isSet only picks the title; needsOld alone decides whether the current PIN is asked. Without it
// m_old stays null, and the code that reads it has to allow for that.
RolePinDialog::RolePinDialog(bool isSet, bool needsOld, core::AppLang language,
                             std::function<void(std::optional<RolePinChange>)> done)
    : m_needsOld(needsOld), m_language(language), m_done(std::move(done))
{
    setObjectName(QStringLiteral("rolePinDialog"));
    const core::Translator t(language);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    m_title = new QLabel(t.tr(isSet ? "role_pin_change" : "role_pin_set"), this);
    m_title->setObjectName(QStringLiteral("rolePinDialogTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
    col->addWidget(m_title);
    if (needsOld) {
        col->addWidget(fieldLabel(t.tr("role_pin_old"), this));
        m_old = makeRolePinField(this, QStringLiteral("rolePinOld"));
        col->addWidget(m_old);
    }
    col->addWidget(fieldLabel(t.tr("role_pin_new"), this));
    m_new = makeRolePinField(this, QStringLiteral("rolePinNew"));
    col->addWidget(m_new);
    col->addWidget(fieldLabel(t.tr("role_pin_again"), this));
    m_again = makeRolePinField(this, QStringLiteral("rolePinAgain"));
    col->addWidget(m_again);
    // Focus starts in the topmost field, which is the current PIN's when that field exists.
    core::ModalOverlay::markInitialFocus(m_old ? m_old : m_new);
    core::ModalOverlay::markOwnReturn(m_again);
    connect(m_again, &QLineEdit::returnPressed, this, &RolePinDialog::save);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("rolePinError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color:#D32F2F;"));
    m_error->setWordWrap(true);
    m_error->hide();
    col->addWidget(m_error);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("rolePinCancel"));
    m_save = new QPushButton(t.tr("save"), this);
    m_save->setObjectName(QStringLiteral("rolePinSave"));
    m_save->setDefault(true);
    core::ModalOverlay::markCancel(m_cancel);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    col->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &RolePinDialog::cancel);
    connect(m_save, &QPushButton::clicked, this, &RolePinDialog::save);
}

RolePinDialog::~RolePinDialog()
{
    // Closed any other way: no result.
    if (m_done)
        std::exchange(m_done, {})(std::nullopt);
}

// For example, with no current PIN asked, "4821" and "4822" show the mismatch text and keep the
// dialog open, while "4821" twice finishes with that PIN and an empty oldPin.
void RolePinDialog::save()
{
    const QString oldPin = m_old ? m_old->text() : QString();
    if (const auto error = RolePinRules::changeError(m_needsOld, oldPin, m_new->text(), m_again->text())) {
        // The constructor's translator was a local, so a new one is made from the stored language.
        m_error->setText(core::Translator(m_language).tr(*error));
        m_error->show();
        return;
    }
    finish(RolePinChange{m_new->text(), m_needsOld ? std::optional<QString>(oldPin) : std::nullopt});
}

void RolePinDialog::cancel() { finish(std::nullopt); }

void RolePinDialog::finish(std::optional<RolePinChange> change)
{
    // m_done is emptied before it runs, so the destructor that follows later finds nothing left to
    // report.
    if (m_done)
        std::exchange(m_done, {})(std::move(change));
    // The sheet holding the dialog goes with it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<core::OverlaySheet*>(w)) {
            sheet->closeSheet();
            return;
        }
    deleteLater();
}

QCoro::Task<std::optional<RolePinChange>> RolePinDialog::ask(QWidget* context, bool isSet, bool needsOld,
                                                             core::AppLang language)
{
    // ChoiceWait carries just an int, so the PINs travel in this shared slot. The callback and the
    // coroutine both hold it, and it outlives the dialog.
    auto result = std::make_shared<std::optional<RolePinChange>>();
    // Named first: GCC 12 frees a temporary argument inside co_await twice.
    std::function<void(std::function<void(int)>)> open = [=](std::function<void(int)> answer) {
        auto* dialog = new RolePinDialog(isSet, needsOld, language, [result, answer](std::optional<RolePinChange> c) {
            *result = std::move(c);
            // The slot is filled before answering, because the answer may resume the coroutine,
            // which reads it. 1 stands for a result and -1 for none.
            answer(result->has_value() ? 1 : -1);
        });
        // When the sheet can't be shown, the wait is ended from here with no result.
        if (!core::OverlaySheet::showOver(context, dialog, core::OverlaySheet::Placement::center))
            answer(-1);
    };
    const int answer = co_await room::ChoiceWait::wait(std::move(open));
    if (answer != 1)
        co_return std::nullopt;
    co_return *result;
}

}  // namespace kv::admin
