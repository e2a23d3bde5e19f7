/*
 * Shows a pill over the chat area while a game is active and the session holds no client, and
 * emits tapped() on a left click. setActiveGame() stores the game and refresh() decides on
 * visibility; refresh() also runs whenever the session reports a change. place() computes the
 * position from the slide value, which the animation drives, and from the size of the parent,
 * whose resizes arrive through an event filter.
 */
#include "games/OngoingGameBanner.h"

#include "games/GameSession.h"
#include "games/GameTexts.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace kv::games {

namespace {
QLabel* plainLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}
}  // namespace

OngoingGameBanner::OngoingGameBanner(GameSession& session, QWidget* chatArea)
    : QWidget(chatArea), m_session(&session), m_icon(plainLabel(this)), m_title(plainLabel(this)),
      m_hint(plainLabel(this)), m_chevron(plainLabel(this)), m_animation(new QPropertyAnimation(this, "slide", this))
{
    setObjectName(QStringLiteral("ongoingGameBanner"));
    setCursor(Qt::PointingHandCursor);
    m_icon->setText(QStringLiteral("🥁"));
    m_hint->setText(QStringLiteral("اضغط للدخول"));
    m_chevron->setText(QStringLiteral("‹"));
    QFont tf = m_title->font();
    tf.setBold(true);
    tf.setPointSizeF(12.5);
    m_title->setFont(tf);
    QFont hf = m_hint->font();
    hf.setPointSizeF(10.5);
    m_hint->setFont(hf);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_hint->setStyleSheet(QStringLiteral("color: #A5D6A7;"));
    m_chevron->setStyleSheet(QStringLiteral("color: white;"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 10, 6);
    row->addWidget(m_icon);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(m_title);
    lines->addWidget(m_hint);
    row->addLayout(lines);
    row->addWidget(m_chevron);
    auto* glow = new QGraphicsDropShadowEffect(this);
    glow->setColor(QColor(0x8043A047));
    glow->setBlurRadius(14);
    glow->setOffset(0, 0);
    setGraphicsEffect(glow);
    // The animation reaches its target by the name "slide", which must match the Q_PROPERTY. Each
    // step calls setSlide(), which moves the banner.
    m_animation->setDuration(350);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // place() sets the position by hand, so the parent's resizes must be watched to keep the
    // banner at the right edge.
    chatArea->installEventFilter(this);
    connect(m_session, &GameSession::changed, this, &OngoingGameBanner::refresh);
    // No game is active yet, so this hides the banner until setActiveGame() brings one.
    refresh();
}

void OngoingGameBanner::setActiveGame(const std::optional<QJsonObject>& active)
{
    const QString matchId = active ? active->value(QLatin1String("matchId")).toString() : QString();
    const bool was = m_active;
    m_active = active.has_value();
    m_kind = active ? active->value(QLatin1String("game")).toString() : QString();
    m_title->setText(gameTitle(m_kind) + QStringLiteral(" جارية"));
    // A first game or a new match id starts the slide. The comparison has to come before m_matchId
    // is overwritten below; a repeated call with the same match only updates the texts.
    const bool fresh = m_active && (!was || matchId != m_matchId);
    m_matchId = matchId;
    refresh();
    // refresh() must have run by now: it keeps the banner hidden while a client is held, and then
    // no slide starts.
    if (fresh && isVisible()) {
        m_animation->stop();
        m_animation->start();
    }
}

QString OngoingGameBanner::titleText() const { return m_title->text(); }
QString OngoingGameBanner::hintText() const { return m_hint->text(); }

void OngoingGameBanner::setSlide(qreal t)
{
    m_slide = t;
    place();
}

void OngoingGameBanner::refresh()
{
    // m_session turns null when the session is destroyed, and the banner hides in that case too.
    const bool show = m_active && m_session && !m_session->client();
    if (!show) {
        m_animation->stop();
        hide();
        resize(0, 0);
        return;
    }
    adjustSize();
    place();
    QWidget::show();
    raise();
}

void OngoingGameBanner::place()
{
    QWidget* area = parentWidget();
    if (!area || !m_active)
        return;
    const QSize s = sizeHint();
    resize(s);
    // Slides in from the right edge: offset (1 - t) of its width.
    const int x = area->width() - s.width() + int((1.0 - m_slide) * s.width());
    // With an area 800 wide and a banner 200 wide, slide 0 gives x = 800, just out of view, 0.5
    // gives 700 and 1 gives 600.
    move(x, kTopMargin);
}

bool OngoingGameBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The event is passed on and not consumed, so the chat area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void OngoingGameBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const qreal radius = r.height() / 2;
    // Rounded on the left; the right side meets the edge of the chat area.
    QPainterPath path;
    path.moveTo(r.right(), r.top());
    path.lineTo(r.left() + radius, r.top());
    // Qt counts angles counter-clockwise from three o'clock: the arc starts at the top, runs over
    // the left side and ends at the bottom.
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 90, 180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, QColor(0xF21B5E20));
}

void OngoingGameBanner::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the banner and released outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

}  // namespace kv::games
