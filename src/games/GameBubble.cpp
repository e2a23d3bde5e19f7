/*
 * Shows a minimized game as a small draggable square on its page. Each change of the session runs
 * refresh(), which hides the bubble or rebuilds its text, glow and position. Position always comes
 * from place(), which starts from the dragged point or the default and clamps it to the page. The
 * mouse handlers share m_pressAt, m_pressPlace and m_moved to tell a drag from a tap.
 */
#include "games/GameBubble.h"

#include "games/GameClient.h"
#include "games/GameSession.h"
#include "games/GameSnapshot.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kv::games {

namespace {
int score(const QJsonObject& team) { return GameSnapshot::truncatedInt(team.value(QLatin1String("score")), 0); }
}  // namespace

GameBubble::GameBubble(GameSession& session, QWidget* page)
    : QWidget(page), m_session(&session), m_icon(new QLabel(this)), m_line(new QLabel(this))
{
    setObjectName(QStringLiteral("gameBubble"));
    setFixedSize(kSize, kSize);
    m_icon->setTextFormat(Qt::PlainText);
    m_line->setTextFormat(Qt::PlainText);
    m_icon->setAlignment(Qt::AlignCenter);
    m_line->setAlignment(Qt::AlignCenter);
    QFont f = m_icon->font();
    f.setPixelSize(22);
    m_icon->setFont(f);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 8);
    column->addWidget(m_icon);
    column->addWidget(m_line);
    // The bubble gets no event of its own when the page changes size, so it watches the page's
    // events.
    page->installEventFilter(this);
    connect(m_session, &GameSession::changed, this, &GameBubble::refresh);
    // The session may already hold a minimized game, and its signal only tells of later changes.
    refresh();
}

QString GameBubble::iconText() const { return m_icon->text(); }
QString GameBubble::lineText() const { return m_line->text(); }

void GameBubble::refresh()
{
    GameClient* client = m_session ? m_session->client() : nullptr;
    if (!client || !m_session->isMinimized()) {
        hide();
        return;
    }
    const bool ludo = m_session->kind().value_or(QString()) == QLatin1String("ludo");
    // The two kinds of game are asked through different turn readings of the snapshot; a session
    // without a kind takes the second one.
    m_myTurn = ludo ? client->isMyTurnByUid() : client->isMyTurnByPlayerUid();
    m_icon->setText(ludo ? QStringLiteral("🎲") : QStringLiteral("🥁"));
    QFont f = m_line->font();
    if (m_myTurn) {
        m_line->setText(QStringLiteral("دورك!"));
        m_line->setStyleSheet(QStringLiteral("color: #7BE38A;"));
        f.setPixelSize(12);
    } else {
        m_line->setText(ludo ? QStringLiteral("لودو")
                             : QString::number(score(client->team(QStringLiteral("red")))) + QStringLiteral(" · ") +
                                   QString::number(score(client->team(QStringLiteral("blue")))));
        m_line->setStyleSheet(QStringLiteral("color: white;"));
        f.setPixelSize(13);
    }
    m_line->setFont(f);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(m_myTurn ? QColor(0xFF43A047) : QColor(0, 0, 0, 160));
    shadow->setBlurRadius(m_myTurn ? 16 : 8);
    // The widget owns its effect and deletes the previous one here, so making a new shadow on each
    // refresh doesn't pile them up.
    setGraphicsEffect(shadow);
    reposition();
    show();
    // Siblings added to the page later would otherwise cover the bubble.
    raise();
    update();
}

QPoint GameBubble::clamped(QPoint p) const
{
    const QWidget* page = parentWidget();
    // std::clamp needs an upper bound not below the lower one, hence the floor of 0 for a page
    // smaller than the bubble. A page of 400 by 800 allows x up to 308 and y up to 688.
    const int maxX = std::max(0, page->width() - kSize);
    const int maxY = std::max(0, page->height() - kSize - kBottomGap);
    return {std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY)};
}

QPoint GameBubble::place() const
{
    const QWidget* page = parentWidget();
    // The stored point is clamped on each reading and not overwritten by a resize, so a page that
    // shrinks and grows again gets the bubble back where it was dropped.
    if (m_dragged)
        return clamped(*m_dragged);
    // On a page of 400 by 800 the default place is (298, 256).
    return clamped(QPoint(page->width() - kSize - kRightGap, int(0.32 * page->height())));
}

void GameBubble::reposition() { move(place()); }

bool GameBubble::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        reposition();
    return QWidget::eventFilter(watched, event);
}

void GameBubble::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->globalPosition();
    // Movement is measured from the place at the press, not added up step by step, so clamping at
    // an edge causes no drift.
    m_pressPlace = place();
    m_moved = false;
}

void GameBubble::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt)
        return;
    const QPointF delta = event->globalPosition() - *m_pressAt;
    // A shift of (2, 1) sums to 3 and is still a tap; (2, 2) sums to 4 and starts a drag. Once
    // dragging, small distances count too, so the bubble can be brought back to its start.
    if (!m_moved && delta.manhattanLength() < 4)
        return;
    m_moved = true;
    m_dragged = clamped(m_pressPlace + delta.toPoint());
    reposition();
}

void GameBubble::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return;
    // Cleared before the signal, so whoever handles the tap finds the gesture already over.
    m_pressAt.reset();
    if (!m_moved)
        Q_EMIT tapped();
}

void GameBubble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the widest pen is 1.1, so an inset of 1.5 keeps the whole border inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setBrush(QColor(0xE612151C));
    p.setPen(m_myTurn ? QPen(QColor(0xFF43A047), 2.2) : QPen(QColor(255, 255, 255, 61), 1));
    p.drawRoundedRect(r, 16, 16);
}

}  // namespace kv::games
