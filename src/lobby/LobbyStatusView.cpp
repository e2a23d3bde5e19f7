/*
 * Switches one area between a spinner, a message page and the caller's content widget. Errors and
 * placeholders share the message page, so each show method sets the parts it needs and hides the
 * rest, and m_mode records which of the two is meant. Content may arrive before or after
 * showContent(), because the mode is remembered and applied when the widget is set.
 */
#include "lobby/LobbyStatusView.h"

#include "lobby/GoldSpinner.h"
#include "lobby/LobbyStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::lobby {

LobbyStatusView::LobbyStatusView(QWidget* parent) : QStackedWidget(parent)
{
    m_loadingPage = new QWidget(this);
    auto* lv = new QVBoxLayout(m_loadingPage);
    lv->addStretch();
    lv->addWidget(new GoldSpinner(m_loadingPage), 0, Qt::AlignCenter);
    lv->addStretch();
    addWidget(m_loadingPage);

    m_messagePage = new QWidget(this);
    auto* mv = new QVBoxLayout(m_messagePage);
    mv->setContentsMargins(24, 0, 24, 0);
    mv->addStretch();
    m_icon = new QLabel(m_messagePage);
    // Plain text keeps markup characters in a message visible as typed instead of being rendered.
    m_icon->setTextFormat(Qt::PlainText);
    m_icon->setAlignment(Qt::AlignCenter);
    QFont iconFont = m_icon->font();
    iconFont.setPixelSize(52);
    m_icon->setFont(iconFont);
    m_icon->setStyleSheet(QStringLiteral("color: #6E6295;"));
    m_text = new QLabel(m_messagePage);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_retry = new QPushButton(m_messagePage);
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px;"
                                          " padding: 8px 22px; }")
                               .arg(LobbyStyle::kRetryButton.name()));
    mv->addWidget(m_icon);
    mv->addSpacing(10);
    mv->addWidget(m_text);
    mv->addSpacing(12);
    mv->addWidget(m_retry, 0, Qt::AlignCenter);
    mv->addStretch();
    addWidget(m_messagePage);
    connect(m_retry, &QPushButton::clicked, this, &LobbyStatusView::retryClicked);
    // Both calls use widgets created above, so they have to stay at the end of the constructor.
    setDark(true);
    showLoading();
}

// Takes over a non-null widget and schedules the previous one for deletion. Passing the current
// content again would therefore delete the widget still in use.
void LobbyStatusView::setContent(QWidget* content)
{
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    addWidget(content);
    // In the other modes the new widget waits in the stack, so a list set during loading does not
    // replace the spinner.
    if (m_mode == Mode::content)
        setCurrentWidget(content);
}

void LobbyStatusView::setDark(bool dark)
{
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;")
                              .arg((dark ? LobbyStyle::kHintDark : LobbyStyle::kHintLight).name()));
}

void LobbyStatusView::showLoading()
{
    m_mode = Mode::loading;
    setCurrentWidget(m_loadingPage);
}

void LobbyStatusView::showError(const QString& text, const QString& retryLabel)
{
    m_mode = Mode::error;
    // Hides the icon without clearing its text, which is why iconText() checks the mode.
    m_icon->hide();
    m_text->setText(text);
    m_retry->setText(retryLabel);
    m_retry->show();
    setCurrentWidget(m_messagePage);
}

void LobbyStatusView::showMessage(const QString& icon, const QString& text)
{
    m_mode = Mode::message;
    m_icon->setText(icon);
    m_icon->setVisible(!icon.isEmpty());
    m_text->setText(text);
    m_retry->hide();
    setCurrentWidget(m_messagePage);
}

void LobbyStatusView::showContent()
{
    m_mode = Mode::content;
    // Without content the page on display stays as it is, and setContent() completes the switch
    // later.
    if (m_content)
        setCurrentWidget(m_content);
}

// The label keeps its last text when the view moves on to loading or content, so the mode decides
// whether that text counts.
QString LobbyStatusView::messageText() const { return m_mode == Mode::error || m_mode == Mode::message ? m_text->text() : QString(); }

QString LobbyStatusView::iconText() const { return m_mode == Mode::message ? m_icon->text() : QString(); }

}  // namespace kv::lobby
