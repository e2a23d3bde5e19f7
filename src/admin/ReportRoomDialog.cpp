/*
 * Builds a modal card with a reason field and two buttons, and hands its answer to a callback.
 * Both buttons go through answer(), which takes the callback out of m_onAnswer before it closes
 * the dialog. The destructor answers with none if the callback is still there, so a caller that
 * waits for an answer also hears of a dismissal.
 */
#include "admin/ReportRoomDialog.h"

#include "core/i18n/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::admin {

ReportRoomDialog::ReportRoomDialog(QWidget& window, const core::Translator& t,
                                   std::function<void(std::optional<QString>)> onAnswer)
    : ScrimOverlay(window), m_onAnswer(std::move(onAnswer))
{
    setObjectName(QStringLiteral("reportRoomDialog"));
    setModalKey(QStringLiteral("reportRoomDialog"));
    // Child widgets inherit the direction, so this mirrors the whole card for Arabic.
    if (t.lang() == core::AppLang::ar)
        setLayoutDirection(Qt::RightToLeft);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("reportCard"));
    card->setStyleSheet(QStringLiteral("#reportCard{background: white; border-radius: 16px;}"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(460);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(22, 20, 22, 16);
    col->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("🚩 ") + t.tr("report_title"), card);
    // Plain text, so QLabel does not try to detect markup in the translated title.
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("color:#212121; font-size:17px; font-weight:700;"));
    col->addWidget(title);
    m_field = new QPlainTextEdit(card);
    m_field->setObjectName(QStringLiteral("reportReason"));
    m_field->setPlaceholderText(t.tr("report_reason_hint"));
    // Three text lines plus 16 pixels: a line spacing of 18 gives 70.
    m_field->setFixedHeight(m_field->fontMetrics().lineSpacing() * 3 + 16);
    // Tab moves on to the next control instead of putting a tab character into the reason.
    m_field->setTabChangesFocus(true);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_field->toPlainText();
        if (text.size() <= kMaxReason)
            return;
        // Typing or pasting past the limit keeps the first 300 characters, the cursor where it was.
        const int at = std::min(m_field->textCursor().position(), static_cast<int>(kMaxReason));
        // setPlainText() would emit textChanged from inside its own handler, so the field's
        // signals are blocked until the lambda ends. It also resets the cursor, which is why the
        // position was read first: 310 in a text of 320 becomes 300.
        QSignalBlocker block(m_field);
        m_field->setPlainText(text.left(kMaxReason));
        QTextCursor c = m_field->textCursor();
        c.setPosition(at);
        m_field->setTextCursor(c);
    });
    col->addWidget(m_field);
    markInitialFocus(m_field);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), card);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:#6A4CFF;border:none;"
                                           "padding:8px 18px;font-weight:700;}"));
    m_send = new QPushButton(t.tr("report_send"), card);
    m_send->setStyleSheet(QStringLiteral("QPushButton{background:#6A4CFF;color:white;border-radius:10px;"
                                         "padding:8px 18px;font-weight:700;}"));
    row->addWidget(m_cancel);
    row->addWidget(m_send);
    col->addLayout(row);
    markCancel(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
    // An empty text is still an answer and leads to a report without a reason; none, as from
    // cancel, sends nothing.
    connect(m_send, &QPushButton::clicked, this, [this] { answer(m_field->toPlainText()); });
    setCard(card);
    show();
    raise();
}

ReportRoomDialog::~ReportRoomDialog()
{
    // Dismissed beside the card, or the window went: no report.
    if (m_onAnswer) {
        auto f = std::move(m_onAnswer);
        f(std::nullopt);
    }
}

void ReportRoomDialog::answer(std::optional<QString> text)
{
    if (!m_onAnswer)
        return;
    // The callback and the text are locals by the time dismiss() runs, so the last call needs no
    // member of a dialog that may be going away.
    auto f = std::move(m_onAnswer);
    dismiss();
    f(std::move(text));
}

}  // namespace kv::admin
