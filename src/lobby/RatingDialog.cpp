/*
 * Builds a card with a title, five painted stars, a comment field and two buttons, and sends the
 * chosen rating from a coroutine. The star count and the busy flag drive the look: their setters
 * call refresh(), which derives the button states from both. A star click goes through setStars()
 * and enables sending; send() sets busy, awaits RatingApi, then closes the card or frees it for
 * another try. The dialog can go away while the request runs, so the coroutine works on copies and
 * checks a QPointer before touching it.
 */
#include "lobby/RatingDialog.h"

#include "core/ui/CardStyle.h"

#include "core/api/ApiClient.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/SharedWidgetMetrics.h"
#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"
#include "core/i18n/Translator.h"
#include "lobby/RatingApi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>

namespace kv::lobby {

namespace {

constexpr QRgb kStarGold = 0xFFFFC107;
constexpr QRgb kStarGrey = 0xFF8A8499;

// Joins ten points, 36 degrees apart and starting at the top, that alternate between the outer and
// the inner radius. A 30 px box gives radii of 15 and 6.75.
QPainterPath starPath(const QRectF& box)
{
    QPainterPath path;
    const QPointF c = box.center();
    const double outer = std::min(box.width(), box.height()) / 2;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        // The lower tips reach only about 0.81 of the radius below the centre while the top tip
        // reaches all of it, so the star is moved down a little to look centred: 0.9 px for a
        // radius of 15.
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle) + outer * 0.06);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Filled gold, or an outlined grey star: property "filled".
class StarButton final : public QPushButton {
public:
    StarButton(int number, QWidget* parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("star%1").arg(number));
        setFixedSize(RatingDialog::kStarSize, RatingDialog::kStarSize);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setFocusPolicy(Qt::TabFocus);
        // "filled" is read only when painting, so changing it needs an update() and no new polish.
        // "star" is what the card's style sheet selects on.
        setProperty("filled", false);
        setProperty("star", true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the grey outline, whose 2 px pen reaches 1 px outside the
        // path.
        const QPainterPath star = starPath(QRectF(rect()).adjusted(4, 4, -4, -4));
        if (property("filled").toBool()) {
            p.fillPath(star, QColor::fromRgba(kStarGold));
        } else {
            p.setPen(QPen(QColor::fromRgba(kStarGrey), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(star);
        }
    }
};

// The title's star: always filled gold.
class TitleStar final : public QWidget {
public:
    explicit TitleStar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("titleStar"));
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(starPath(QRectF(rect()).adjusted(1, 1, -1, -1)), QColor::fromRgba(kStarGold));
    }
};

}  // namespace

RatingDialog::RatingDialog(QWidget& window, core::ApiClient& api, QString kind, core::AppLang language)
    : ScrimOverlay(window), m_api(api), m_kind(std::move(kind)), m_language(language)
{
    const core::Translator t(language);
    setObjectName(QStringLiteral("ratingDialog"));
    setLayoutDirection(t.textDirection());

    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("ratingCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The message card's look; the stars are painted buttons of their own.
    m_card->setStyleSheet(core::cardStyleSheet(QStringLiteral("ratingCard")) + QStringLiteral(
        "#ratingCard QPlainTextEdit { color: white; background: rgba(255,255,255,0.06);"
        " border: 1px solid rgba(255,255,255,0.14); border-radius: 10px; padding: 4px 6px; }"
        "#ratingCard QPushButton[star=\"true\"] { min-width: %1px; max-width: %1px; min-height: %1px; max-height: %1px;"
        " padding: 0; border: none; background: transparent; }").arg(kStarSize));
    m_card->setFixedWidth(core::SharedWidgetMetrics::kDialogWidth);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addStretch(1);
    titleRow->addWidget(new TitleStar(m_card));
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("ratingTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // Any kind other than "support" gets the app title.
    m_title->setText(t.tr(m_kind == QStringLiteral("support") ? "rate_support" : "rate_app"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* starRow = new QHBoxLayout;
    starRow->setSpacing(4);
    starRow->addStretch(1);
    for (int n = 1; n <= 5; ++n) {
        auto* star = new StarButton(n, m_card);
        // n is captured by value, so each button keeps its own number from 1 to 5; it sits at
        // index n - 1 in m_starButtons.
        connect(star, &QPushButton::clicked, this, [this, n] { setStars(n); });
        m_starButtons.append(star);
        starRow->addWidget(star);
    }
    starRow->addStretch(1);
    column->addLayout(starRow);

    m_comment = new QPlainTextEdit(m_card);
    m_comment->setObjectName(QStringLiteral("commentField"));
    m_comment->setPlaceholderText(t.tr("rate_comment_hint"));
    m_comment->setTabChangesFocus(true);
    // Typed text starts at the reading edge, right for Arabic.
    QTextOption option = m_comment->document()->defaultTextOption();
    option.setTextDirection(t.textDirection());
    // Without AlignAbsolute Qt mirrors left and right in right-to-left text, and AlignRight would
    // end up on the left.
    option.setAlignment((t.textDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    m_comment->document()->setDefaultTextOption(option);
    m_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_comment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        // Pasted text may be longer than the server takes; keep its start.
        const QString text = m_comment->toPlainText();
        if (text.size() > kMaxComment) {
            // setPlainText() would emit textChanged again and re-enter this handler, so the
            // field's signals are held back for the replacement.
            const QSignalBlocker block(m_comment);
            m_comment->setPlainText(text.left(kMaxComment));
            // setPlainText() puts the cursor at the start; typing should go on after the kept
            // text.
            m_comment->moveCursor(QTextCursor::End);
        }
        fitComment();
    });
    column->addWidget(m_comment);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    m_cancel = new QPushButton(t.tr("cancel"), m_card);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    core::ModalOverlay::markCancel(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &RatingDialog::dismiss);
    buttons->addWidget(m_cancel);
    m_send = new QPushButton(t.tr("send"), m_card);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setDefault(true);
    connect(m_send, &QPushButton::clicked, this, &RatingDialog::send);
    // A child of the send button, so refresh() places it in the button's own coordinates.
    m_spinner = new core::Spinner(18, m_send);
    m_spinner->setColor(Qt::white);
    m_spinner->hide();
    buttons->addWidget(m_send);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Both read the widgets created above, so they come last. refresh() gives the opening state:
    // no star filled and Send disabled.
    fitComment();
    refresh();
}

QString RatingDialog::title() const { return m_title->text(); }

void RatingDialog::showEvent(QShowEvent* event)
{
    // The style sheet's frame is known once polished.
    fitComment();
    ScrimOverlay::showEvent(event);
}

QPushButton* RatingDialog::starButton(int n) const
{
    // 1 gives the first star and 5 the last; 0 or 6 gives nullptr.
    return n >= 1 && n <= m_starButtons.size() ? m_starButtons.at(n - 1) : nullptr;
}

void RatingDialog::setStars(int n)
{
    // Values out of range are ignored, so once a star has been chosen the count cannot return to
    // 0.
    if (n < 1 || n > 5)
        return;
    m_stars = n;
    refresh();
}

void RatingDialog::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Brings the widgets in line with m_stars and m_busy. It can be called repeatedly, and has to be
// called after either value changes.
void RatingDialog::refresh()
{
    for (int i = 0; i < m_starButtons.size(); ++i) {
        // With three stars chosen, indexes 0 to 2 are filled and 3 and 4 are not.
        m_starButtons.at(i)->setProperty("filled", i + 1 <= m_stars);
        // Setting a dynamic property does not repaint the button by itself.
        m_starButtons.at(i)->update();
    }
    m_cancel->setEnabled(!m_busy);
    m_send->setEnabled(m_stars > 0 && !m_busy);
    // While busy the spinner stands in the label's place, keeping the button's size.
    const core::Translator t(m_language);
    if (m_busy) {
        // The width is pinned before the text is cleared; the other way round the layout could
        // shrink the button to fit an empty label.
        m_send->setMinimumWidth(m_send->width());
        m_send->setText(QString());
        m_spinner->move((m_send->width() - m_spinner->width()) / 2, (m_send->height() - m_spinner->height()) / 2);
        m_spinner->show();
    } else {
        // Lifts the pin so that the label decides the width again.
        m_send->setMinimumWidth(0);
        m_send->setText(t.tr("send"));
        m_spinner->hide();
    }
}

// Fixes the field's height from the font, the frame and the margins. It must run again when the
// style changes the frame.
void RatingDialog::fitComment()
{
    // Room for several lines from the start; a longer comment scrolls.
    const QFontMetrics metrics(m_comment->font());
    const int lines = kMaxCommentLines;
    const QMargins m = m_comment->contentsMargins();
    const int frame = 2 * m_comment->frameWidth() + int(2 * m_comment->document()->documentMargin());
    // With a line spacing of 18, a frame of 1, a document margin of 4 and no contents margins this
    // is 3 * 18 + 10 + 2 = 66 px.
    m_comment->setFixedHeight(lines * metrics.lineSpacing() + frame + m.top() + m.bottom() + 2);
}

void RatingDialog::send()
{
    // Repeats the button's enabled rule because send() is public and can be called without a
    // click; it also prevents a second request while one is running.
    if (m_stars <= 0 || m_busy)
        return;
    setBusy(true);
    // The lambda captures nothing on purpose: captures live in the closure, a temporary that is
    // gone once the coroutine is suspended, whereas parameters are kept in the coroutine frame.
    // The client is passed by reference and must outlive the request.
    core::spawn([](QPointer<RatingDialog> self, core::ApiClient& api, QString kind, int stars,
             QString comment) -> QCoro::Task<> {
        bool ok = true;
        try {
            co_await RatingApi(api).submitRating(kind, stars, comment);
        } catch (...) {
            // Every failure reads the same to the user; the reason is not theirs to act on.
            ok = false;
        }
        // The pointer is null once the dialog is deleted; the visibility test covers one that was
        // closed but still exists.
        if (!self || !self->isVisible())
            co_return;
        const core::Translator t(self->m_language);
        // Read before dismiss(), because the message is shown over this window after the dialog
        // has closed.
        QWidget* window = self->parentWidget();
        Q_EMIT self->sendFinished(ok);
        if (ok) {
            self->dismiss();
            core::showMessageDialog(window, t.tr("rate_thanks"), t.lang(), {}, false);
        } else {
            // Only the busy state is undone; stars and comment stay for another try.
            self->setBusy(false);
            core::showMessageDialog(window, t.tr("rate_failed"), t.lang());
        }
    }(QPointer<RatingDialog>(this), m_api, m_kind, m_stars, m_comment->toPlainText()));
}

RatingDialog* showRatingDialog(QWidget* context, core::ApiClient& api, const QString& kind, core::AppLang language)
{
    if (!context)
        return nullptr;
    // window() is the top-level window, so the overlay is not confined to the calling view.
    auto* dialog = new RatingDialog(*context->window(), api, kind, language);
    dialog->show();
    dialog->raise();
    return dialog;
}

}  // namespace kv::lobby
