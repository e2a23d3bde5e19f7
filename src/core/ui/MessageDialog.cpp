/*
 * Builds a message card over a window, sizes its text and closes it by button or by timer.
 * showMessageDialog is the entry point: it looks for an open dialog with the same key and creates
 * one only if there is none. The constructor builds the card from top to bottom, then sets the
 * key, fits the text and starts the timer. fitText runs again whenever the overlay's size, font or
 * layout direction changes, because each can alter how the text wraps or how much room it has.
 */
#include "core/ui/MessageDialog.h"

#include "core/ui/CardStyle.h"
#include "core/ui/ScrollPane.h"
#include "core/ui/SharedWidgetMetrics.h"
#include "core/i18n/Translator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::core {

namespace {

// The round look icon: "!" for an error, "i" for information.
class LookIcon final : public QWidget {
public:
    LookIcon(bool error, QWidget* parent) : QWidget(parent), m_error(error)
    {
        setFixedSize(SharedWidgetMetrics::kDialogIcon, SharedWidgetMetrics::kDialogIcon);
        setObjectName(error ? QStringLiteral("errorIcon") : QStringLiteral("infoIcon"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = QColor::fromRgba(m_error ? SharedWidgetMetrics::kErrorRed : SharedWidgetMetrics::kInfoBlue);
        // The inset leaves room for the ring's pen: half of its width of 3 falls outside the
        // rectangle, and without the inset it would be cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(c, 3));
        p.drawEllipse(r);
        const double cx = r.center().x();
        p.setPen(QPen(c, 3.2, Qt::SolidLine, Qt::RoundCap));
        if (m_error) {
            p.drawLine(QPointF(cx, r.top() + r.height() * 0.25), QPointF(cx, r.top() + r.height() * 0.58));
            // With a round cap a single point is drawn as a filled dot as wide as the pen.
            p.drawPoint(QPointF(cx, r.top() + r.height() * 0.75));
        } else {
            p.drawPoint(QPointF(cx, r.top() + r.height() * 0.27));
            p.drawLine(QPointF(cx, r.top() + r.height() * 0.45), QPointF(cx, r.top() + r.height() * 0.75));
        }
    }

private:
    bool m_error;
};

}  // namespace

MessageDialog::MessageDialog(QWidget& window, const QString& message, AppLang language, Options options)
    : ScrimOverlay(window), m_isError(options.isError)
{
    setObjectName(QStringLiteral("messageDialog"));

    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("messageCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(cardStyleSheet(QStringLiteral("messageCard")));
    m_card->setFixedWidth(SharedWidgetMetrics::kDialogWidth);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 20, 20, 14);
    column->setSpacing(0);
    column->addWidget(new LookIcon(m_isError, m_card), 0, Qt::AlignHCenter);
    column->addSpacing(SharedWidgetMetrics::kDialogGap);

    m_textArea = new ScrollPane(m_card);
    m_textArea->setObjectName(QStringLiteral("messageTextArea"));
    // The scroll area must not resize the label, because fitText gives it an exact size.
    m_textArea->setWidgetResizable(false);
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("messageText"));
    // Server texts arrive here unchanged: never let them render as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setText(message);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    QFont f = m_text->font();
    f.setPixelSize(SharedWidgetMetrics::kDialogText);
    m_text->setFont(f);
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    static_cast<ScrollPane*>(m_textArea)->setContent(m_text);
    column->addWidget(m_textArea);
    column->addSpacing(14);

    const Translator t(language);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    // The action button needs both a label and a callback; with only one of them the dialog shows
    // just the OK button.
    if (options.actionLabel && options.onAction) {
        m_action = new QPushButton(*options.actionLabel, m_card);
        m_action->setObjectName(QStringLiteral("actionButton"));
        // The click handler keeps its own copy, since options is gone once the constructor
        // returns.
        auto action = options.onAction;
        connect(m_action, &QPushButton::clicked, this, [this, action] {
            dismiss();
            action();
        });
        buttons->addWidget(m_action);
    }
    m_ok = new QPushButton(t.tr("ok"), m_card);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &MessageDialog::dismiss);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // showMessageDialog finds an open dialog by this key, so it must be built by the same function
    // with the same arguments.
    setModalKey(keyFor(message, m_isError));
    fitText();

    // The delay is never cancelled; it closes only this dialog, and only while it is still open.
    m_autoCloseMs = std::max(0, options.seconds) * 1000;
    // The timer can outlast the dialog. The QPointer turns null when the dialog is deleted, and
    // with the window as context the call is dropped if the window goes first. A seconds value of
    // 5 waits 5000 ms; zero or less closes the dialog as soon as the event loop runs the timer.
    QPointer<MessageDialog> self(this);
    QTimer::singleShot(m_autoCloseMs, &window, [self] {
        if (self)
            self->dismiss();
    });
}

QString MessageDialog::message() const { return m_text->text(); }

// The kind is part of the key, so the same text shown as an error and as information gives two
// separate dialogs. Language, action and delay don't count.
QString MessageDialog::keyFor(const QString& message, bool isError)
{
    return (isError ? QStringLiteral("message:error:") : QStringLiteral("message:info:")) + message;
}

// Measures the text at the card's inner width, then decides whether it has to scroll. Label,
// scroll area and scroll bar policy are set together, because the label's width depends on whether
// the bar is there.
void MessageDialog::fitText()
{
    // A word-wrapped label asks for the height of its own guessed width; give it the card's.
    const QMargins margins = m_card->layout()->contentsMargins();
    const int full = SharedWidgetMetrics::kDialogWidth - margins.left() - margins.right();
    // The text may take half of the overlay's height, but at least three times the font size, so a
    // very low window still shows some of it. At a height of 600 the limit is the larger of 300
    // and that minimum.
    const int cap = std::max(SharedWidgetMetrics::kDialogText * 3, height() / 2);
    int width = full;
    int textHeight = m_text->heightForWidth(width);
    const bool scrolls = textHeight > cap;
    if (scrolls) {
        // The bar takes width from the text, which may then wrap into more lines, so the height is
        // measured a second time. Keeping the full width would put the line ends under the bar.
        width = full - m_textArea->verticalScrollBar()->sizeHint().width();
        textHeight = m_text->heightForWidth(width);
    }
    m_text->setFixedSize(width, textHeight);
    // The policy is forced on or off, not left to Qt, so the bar's presence agrees with the width
    // chosen above.
    m_textArea->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_textArea->setFixedHeight(std::min(textHeight, cap));
}

// The height limit depends on the overlay's height, which may still change after construction.
void MessageDialog::resizeEvent(QResizeEvent* event)
{
    ScrimOverlay::resizeEvent(event);
    fitText();
}

void MessageDialog::changeEvent(QEvent* event)
{
    ScrimOverlay::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        fitText();
}

// Returns null without a context, otherwise the dialog now on screen, new or already open.
MessageDialog* showMessageDialog(QWidget* context, const QString& message, AppLang language,
                                 std::function<void()> onAction, bool isError, std::optional<QString> actionLabel,
                                 int seconds)
{
    if (!context)
        return nullptr;
    QWidget* window = context->window();
    // A repeat of the same text and kind only raises the open dialog. That one keeps its first
    // action, button label and running delay; the values passed with the repeat are not used.
    if (auto* shown = qobject_cast<MessageDialog*>(ModalOverlay::findShown(window, MessageDialog::keyFor(message, isError)))) {
        shown->raise();
        return shown;
    }
    MessageDialog::Options options;
    options.onAction = std::move(onAction);
    options.isError = isError;
    options.actionLabel = std::move(actionLabel);
    options.seconds = seconds;
    auto* dialog = new MessageDialog(*window, message, language, std::move(options));
    // Set before show, so the first paint already has the window's direction; a change here
    // reaches fitText through changeEvent.
    dialog->setLayoutDirection(window->layoutDirection());
    dialog->show();
    dialog->raise();
    return dialog;
}

}  // namespace kv::core
