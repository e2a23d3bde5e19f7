/*
 * Shows one opponent from a copy of the seat taken at construction. The constructor computes the
 * fan, nests the avatar in the turn ring and fills the labels; painting then draws only the card
 * backs, and the child widgets cover the rest. The seat has no setter, so a changed seat needs a
 * new panel, while the tap callback can be set later.
 */
#include "games/hand/HandSeatPanel.h"

#include "games/cards/PlayingCardView.h"
#include "games/hand/HandRules.h"
#include "games/hand/HandSeatAvatar.h"
#include "games/hand/HandTexts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kv::games {

QList<FanCard> opponentCardFan(int n)
{
    QList<FanCard> out;
    if (n < 1)
        return out;
    n = std::min(n, 108);
    const int a = n - 1;
    // The 74 is the box width of 96 less one card of 22. With 15 cards the step is 74 / 14, about
    // 5.29, and the fan fills the box; with 5 cards 18.5 is held to 9.24, and the 58.96 wide fan
    // is centred from 18.52. A single card has no gap, which also avoids dividing by zero.
    const qreal step = a > 0 ? std::clamp(74.0 / a, 3.0, 9.24) : 0;
    for (int j = 0; j < n; ++j) {
        // Distance from the middle of the fan, negative on the left. With 5 cards the outer ones
        // have -2 and 2, so they lie 3.6 lower than the middle card and turn by 0.18 rad either
        // way.
        const qreal off = j - a / 2.0;
        const qreal left = j * step + (96 - (a * step + 22)) / 2;
        const qreal top = off * off * 0.9 + 34;
        // The fan's far cards sink below the box on a big hand; held inside it.
        out.append(FanCard{QRectF(left, std::min(top, 80.0 - 30.8), 22, 30.8), off * 0.09});
    }
    return out;
}

QString HandSeatPanel::countTextFor(const HandSeat& seat)
{
    if (!seat.hasMelded)
        return QString::number(seat.cardCount) + HandTexts::cardsSuffix;
    // meldedPoints() reads the JSON form, so the seat is converted back for it.
    return QString::number(seat.cardCount) + HandTexts::meldedSuffix + QString::number(meldedPoints(seat.toJson()));
}

HandSeatPanel::HandSeatPanel(const HandSeat& seat, const TurnTimerRing::Timing& timing,
                             std::optional<QString> pictureUrl, core::DiskImageCache* images, QWidget* parent)
    : QWidget(parent), m_seat(seat), m_fan(opponentCardFan(seat.cardCount)), m_ring(new TurnTimerRing(nullptr, this)),
      m_avatar(new HandSeatAvatar(seat.name, seat.isBot, std::move(pictureUrl), 62, timing.active, images)),
      m_name(new QLabel(this)), m_badge(new QLabel(this)), m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("handSeat%1").arg(seat.index));
    setFixedSize(kWidth, kHeight);
    // The avatar was created without a parent and is handed to the ring here.
    m_ring->setChild(m_avatar);
    m_ring->setTiming(timing);
    m_ring->setGeometry((kWidth - TurnTimerRing::kSide) / 2, 80, TurnTimerRing::kSide, TurnTimerRing::kSide);
    for (QLabel* l : {m_name, m_badge, m_count}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        // Lets a click on a label reach the panel, whose mouseReleaseEvent handles the tap.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QString name = seat.name.isEmpty() ? QStringLiteral("—") : seat.name;
    m_name->setObjectName(QStringLiteral("seatName"));
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, kWidth - 28));
    // Keeps the full name within reach when the label shows it shortened.
    m_name->setToolTip(name);
    m_name->setStyleSheet(QStringLiteral("color:white;font-weight:700;background:rgba(0,0,0,90);border-radius:8px;"));
    m_name->setGeometry(0, 154, kWidth - 24, 20);
    m_badge->setObjectName(QStringLiteral("seatBadge"));
    m_badge->setText(QString::number(seat.cardCount));
    m_badge->setStyleSheet(QStringLiteral("color:white;font-weight:800;background:#E53935;border-radius:9px;"));
    m_badge->setGeometry(kWidth - 22, 155, 20, 18);
    // The text is set for any count; only visibility decides whether the badge counts, so 0 and 4
    // both hide it.
    m_badge->setVisible(seat.cardCount >= 1 && seat.cardCount <= 3);
    m_count->setObjectName(QStringLiteral("seatCount"));
    m_count->setText(countTextFor(seat));
    m_count->setStyleSheet(seat.hasMelded ? QStringLiteral("color:#66BB6A;font-size:11px;")
                                          : QStringLiteral("color:rgba(255,255,255,200);font-size:11px;"));
    m_count->setGeometry(0, 176, kWidth, 18);
}

QWidget* HandSeatPanel::avatar() const { return m_avatar; }

QString HandSeatPanel::nameText() const { return m_name->text(); }

std::optional<QString> HandSeatPanel::badgeText() const
{
    // isHidden() reflects the setVisible() call above, whereas isVisible() would also be false as
    // long as the panel itself is not shown.
    if (m_badge->isHidden())
        return std::nullopt;
    return m_badge->text();
}

QString HandSeatPanel::countText() const { return m_count->text(); }

void HandSeatPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dx = (kWidth - 96) / 2.0;
    // One pixmap serves the whole fan, since the cards differ only in place and turn.
    const QPixmap back = PlayingCardView::content(QStringLiteral("JO1"), 22, true, 0.4, devicePixelRatioF());
    for (const FanCard& c : m_fan) {
        p.save();
        // Moves the origin to the card's centre before rotating, so each card turns about its own
        // middle; the target rectangle is centred on the origin for the same reason.
        p.translate(dx + c.rect.center().x(), c.rect.center().y());
        p.rotate(c.rotation * 180.0 / 3.14159265358979);
        p.drawPixmap(QRectF(-c.rect.width() / 2, -c.rect.height() / 2, c.rect.width(), c.rect.height()), back,
                     QRectF(back.rect()));
        p.restore();
    }
}

void HandSeatPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // dragging out before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

}  // namespace kv::games
