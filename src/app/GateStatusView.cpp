/*
 * Puts a spinner page and an error page in one stacked layout and shows one or the other depending
 * on whether an error text is set. The last error and the last translator are both kept, so a new
 * error or a change of language can rebuild the message from the two.
 */
#include "app/GateStatusView.h"

#include "core/ui/Spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv::app {

GateStatusView::GateStatusView(int margin, QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);

    m_working = new QWidget;
    auto* w = new QVBoxLayout(m_working);
    m_spinner = new core::Spinner;
    w->addStretch();
    w->addWidget(m_spinner, 0, Qt::AlignCenter);
    w->addStretch();

    m_failed = new QWidget;
    auto* f = new QVBoxLayout(m_failed);
    f->setContentsMargins(margin, margin, margin, margin);
    m_message = new QLabel;
    m_message->setTextFormat(Qt::PlainText);  // the error text comes from outside
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_retry = new QPushButton;
    f->addStretch();
    f->addWidget(m_message);
    f->addSpacing(kRetryGap);
    f->addWidget(m_retry, 0, Qt::AlignCenter);
    f->addStretch();

    m_stack->addWidget(m_working);
    m_stack->addWidget(m_failed);
    connect(m_retry, &QPushButton::clicked, this, &GateStatusView::retryClicked);
    // Starts on the spinner; the retry button has no text until retranslate() is called.
    setError(std::nullopt);
}

void GateStatusView::setError(const std::optional<QString>& error)
{
    m_error = error;
    m_stack->setCurrentWidget(error ? m_failed : m_working);
    // The spinner runs only while its own page is the one in front.
    m_spinner->setRunning(!error);
    updateMessage();
}

void GateStatusView::setRetryEnabled(bool enabled) { m_retry->setEnabled(enabled); }

void GateStatusView::retranslate(const core::Translator& t)
{
    m_translator = t;
    m_retry->setText(t.tr("retry"));
    updateMessage();
}

void GateStatusView::updateMessage()
{
    // With the error "timeout" the label reads the translated "start_failed", a colon, a line
    // break and "timeout"; without an error it is cleared.
    m_message->setText(m_error ? m_translator.tr("start_failed") + QStringLiteral(":\n") + *m_error : QString());
}

}  // namespace kv::app
