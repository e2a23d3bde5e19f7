/*
 * Asks for the old password and twice for the new one, then reports once through the callback.
 * submit() checks the texts and hands good ones to answer(), which the cancel button also uses,
 * with no change. A filled m_onAnswer means the dialog is still open for an answer; taking the
 * callback out ends that, so a later submit or cancel does nothing. If the dialog is destroyed
 * with the callback still there, the destructor reports no change, so the caller isn't left
 * waiting.
 */
#include "admin/SelfPasswordDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

SelfPasswordDialog::SelfPasswordDialog(QWidget& window, const core::Translator& t,
                                       std::function<void(std::optional<SelfPasswordChange>)> onAnswer)
    : ScrimOverlay(window), m_t(t), m_onAnswer(std::move(onAnswer))
{
    setObjectName(QStringLiteral("selfPasswordDialog"));
    setModalKey(QStringLiteral("selfPasswordDialog"));
    setLayoutDirection(t.textDirection());
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("selfPasswordCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#selfPasswordCard{background: white; border-radius: 16px;}"
                                       "QLineEdit{border:1px solid #BDBDBD; border-radius:8px; padding:8px 10px;"
                                       " lineedit-password-character: 8226;}"
                                       "QLineEdit:focus{border:2px solid #6A4CFF;}"));
    card->setMinimumWidth(340);
    card->setMaximumWidth(460);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(22, 20, 22, 16);
    col->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("🔑 ") + t.tr("change_password"), card);
    title->setTextFormat(Qt::PlainText);
    QFont tf = title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    title->setFont(tf);
    col->addWidget(title);
    col->addSpacing(8);
    // Adds a label and its field to the card and returns the field. The order of the calls is the
    // order on the card.
    auto field = [&](const char* name, const char* labelKey) {
        // The label stays above the field once it holds text.
        auto* label = new QLabel(t.tr(labelKey), card);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color:#616161; font-size:12px;"));
        col->addWidget(label);
        auto* f = new QLineEdit(card);
        f->setObjectName(QLatin1String(name));
        f->setAccessibleName(t.tr(labelKey));
        // Longer input, pasted text too, is cut by the field itself, so firstFailure() has no
        // upper limit to check.
        f->setMaxLength(kMaxLength);
        f->setEchoMode(QLineEdit::Password);
        label->setBuddy(f);
        col->addWidget(f);
        col->addSpacing(4);
        return f;
    };
    m_old = field("selfPwOld", "self_pw_old");
    m_new = field("selfPwNew", "self_pw_new");
    m_again = field("selfPwAgain", "self_pw_again");
    markInitialFocus(m_old);
    // Return moves on in the first two fields and submits in the third.
    markOwnReturn(m_old);
    markOwnReturn(m_new);
    markOwnReturn(m_again);
    connect(m_old, &QLineEdit::returnPressed, this, [this] { m_new->setFocus(); });
    connect(m_new, &QLineEdit::returnPressed, this, [this] { m_again->setFocus(); });
    connect(m_again, &QLineEdit::returnPressed, this, &SelfPasswordDialog::submit);
    m_show = new QCheckBox(t.tr("show_password"), card);
    m_show->setObjectName(QStringLiteral("selfPwShow"));
    connect(m_show, &QCheckBox::toggled, this, [this](bool shown) {
        for (QLineEdit* f : {m_old, m_new, m_again})
            f->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    col->addWidget(m_show);
    m_error = new QLabel(card);
    m_error->setObjectName(QStringLiteral("selfPwError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color:#E53935;"));
    m_error->hide();
    col->addWidget(m_error);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), card);
    m_cancel->setObjectName(QStringLiteral("selfPwCancel"));
    m_cancel->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:#6A4CFF;border:none;"
                                           "padding:8px 18px;font-weight:700;}"));
    m_save = new QPushButton(t.tr("save"), card);
    m_save->setObjectName(QStringLiteral("selfPwSave"));
    m_save->setStyleSheet(QStringLiteral("QPushButton{background:#6A4CFF;color:white;border-radius:10px;"
                                         "padding:8px 18px;font-weight:700;}"));
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    col->addLayout(row);
    markCancel(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
    connect(m_save, &QPushButton::clicked, this, &SelfPasswordDialog::submit);
    setCard(card);
    // The dialog shows itself at the end of construction; the caller has nothing more to call.
    show();
    raise();
}

SelfPasswordDialog::~SelfPasswordDialog()
{
    clearFields();
    // Dismissed beside the card, or the window went: no change.
    if (m_onAnswer) {
        // Moved to a local first, so the member no longer offers the callback while it runs.
        auto f = std::move(m_onAnswer);
        f(std::nullopt);
    }
}

// The order decides which message appears: with old "abc", new "abc" and again "abd", the result
// is "self_pw_weak" (3 < 4), though the texts also differ and new equals old. Length counts UTF-16
// units, so an emoji can count as two, and spaces count too, as nothing is trimmed.
std::optional<QString> SelfPasswordDialog::firstFailure(const QString& oldText, const QString& newText,
                                                        const QString& again)
{
    if (oldText.isEmpty())
        return QStringLiteral("self_pw_old_required");
    if (newText.size() < kMinNewLength)
        return QStringLiteral("self_pw_weak");
    if (newText != again)
        return QStringLiteral("self_pw_mismatch");
    if (newText == oldText)
        return QStringLiteral("self_pw_same");
    return std::nullopt;
}

void SelfPasswordDialog::submit()
{
    if (!m_onAnswer)
        return;
    // An error stays visible until a later submit replaces it or the dialog ends; typing doesn't
    // hide it.
    if (const auto failure = firstFailure(m_old->text(), m_new->text(), m_again->text())) {
        m_error->setText(m_t.tr(*failure));
        m_error->show();
        return;
    }
    answer(SelfPasswordChange{m_old->text(), m_new->text()});
}

// The order matters: the callback is taken out first, so the destructor finds none and can't
// report a second time. The change holds its own texts, so clearing the fields doesn't empty it.
// After dismiss() no member is touched, and the callback runs from the local f, whatever has
// become of the dialog by then.
void SelfPasswordDialog::answer(std::optional<SelfPasswordChange> change)
{
    if (!m_onAnswer)
        return;
    auto f = std::move(m_onAnswer);
    clearFields();
    dismiss();
    f(std::move(change));
}

void SelfPasswordDialog::clearFields()
{
    // Also usable while a field pointer is still null.
    for (QLineEdit* field : {m_old, m_new, m_again})
        if (field)
            field->clear();
}

}  // namespace kv::admin
