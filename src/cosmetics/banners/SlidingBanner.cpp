/*
 * Runs a card across its window once, with one animation from 0 to 1 as the only clock. start()
 * shows the widget and starts that clock; each tick repaints, and cardRect() and opacityAt() turn
 * the progress into place and opacity. The widget covers the whole window and the card moves
 * inside it, so an event filter keeps its size equal to the window's. When the clock finishes, the
 * callback given to the constructor is called.
 */
#include "cosmetics/banners/SlidingBanner.h"

#include "cosmetics/banners/BannerCard.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kv::cosmetics {

namespace {
constexpr double kTop = 8;
constexpr double kRocket = 26;
constexpr double kGap = 10;

// A timing curve from (0, 0) to (1, 1); the end point must be (1, 1) for the curve to cover the
// full progress range.
QEasingCurve cubic(QPointF c1, QPointF c2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
QFont titleFont()
{
    QFont f;
    f.setPixelSize(14);
    f.setWeight(QFont::ExtraBold);
    return f;
}
QFont subtitleFont()
{
    QFont f;
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    return f;
}
}  // namespace

SlidingBanner::SlidingBanner(QString title, QString subtitle, std::function<void()> onDone, QWidget& window)
    : QWidget(&window), m_title(std::move(title)), m_subtitle(std::move(subtitle)), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("slidingBanner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window.rect());
    window.installEventFilter(this);
    m_run.setStartValue(0.0);
    m_run.setEndValue(1.0);
    m_run.setDuration(runMs);
    connect(&m_run, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&m_run, &QVariantAnimation::finished, this, [this] {
        // The flag is set before the callback runs, so a second start() replays the card without
        // calling back again.
        if (m_done)
            return;
        m_done = true;
        if (m_onDone)
            m_onDone();
    });
}

void SlidingBanner::start()
{
    show();
    raise();
    m_run.start();
}

// With a 3.4 s run the card enters for 612 ms, rests until 2618 ms and leaves in the remaining
// 782. The offset of 1.3 clears the window: a centred card 0.92 wide then has its left edge at
// 1.34 window widths.
double SlidingBanner::offsetAt(double t)
{
    static const QEasingCurve easeOutBack = cubic(QPointF(0.175, 0.885), QPointF(0.32, 1.275));
    static const QEasingCurve easeIn = cubic(QPointF(0.55, 0.055), QPointF(0.675, 0.19));
    t = std::clamp(t, 0.0, 1.0);
    // The curve rises above 1 before it ends, so the offset turns slightly negative and the card
    // swings past the middle before settling.
    if (t <= 0.18)
        return (1 - easeOutBack.valueForProgress(t / 0.18)) * 1.3;
    if (t > 0.77)
        return easeIn.valueForProgress((t - 0.77) / 0.23) * -1.3;
    return 0;
}

// Fades in over the first tenth and out over the last 6 %: 0.05 and 0.97 both give 0.5.
double SlidingBanner::opacityAt(double t)
{
    double o = 1;
    if (t <= 0.1)
        o = t / 0.1;
    else if (t >= 0.94)
        o = (1 - t) / 0.06;
    return std::clamp(o, 0.0, 1.0);
}

double SlidingBanner::progress() const
{
    return m_run.currentValue().isValid() ? m_run.currentValue().toDouble() : 0.0;
}

QStringList SlidingBanner::titleLines() const
{
    // Must match the width used in cardRect() and paintEvent(); for a full-width card it is 460 -
    // 24 - 26 - 10 = 400.
    const double textWidth = BannerCard::widthFor(width()) - 2 * BannerCard::padding - kRocket - kGap;
    return BannerParagraph(m_title, titleFont(), textWidth, 4).lines();
}

QStringList SlidingBanner::subtitleLines() const
{
    if (m_subtitle.isEmpty())
        return {};
    const double textWidth = BannerCard::widthFor(width()) - 2 * BannerCard::padding - kRocket - kGap;
    return BannerParagraph(m_subtitle, subtitleFont(), textWidth, 2).lines();
}

QRectF SlidingBanner::cardRect() const
{
    const double cardWidth = BannerCard::widthFor(width());
    const double textWidth = cardWidth - 2 * BannerCard::padding - kRocket - kGap;
    double content = BannerParagraph(m_title, titleFont(), textWidth, 4).height();
    // An empty subtitle takes no room, not even the gap of 3. The rocket then sets the least
    // height, 26 + 24 = 50.
    if (!m_subtitle.isEmpty())
        content += 3 + BannerParagraph(m_subtitle, subtitleFont(), textWidth, 2).height();
    content = std::max(content, kRocket);
    const double x = (width() - cardWidth) / 2.0 + offsetAt(progress()) * width();
    return QRectF(x, kTop, cardWidth, content + 2 * BannerCard::padding);
}

bool SlidingBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void SlidingBanner::paintEvent(QPaintEvent*)
{
    const double opacity = opacityAt(progress());
    // Holds at both ends of the run, so a finished banner that is still shown draws nothing.
    if (opacity <= 0)
        return;
    const QRectF card = cardRect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    BannerCard::paint(p, card);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double pad = BannerCard::padding;
    const QRectF rocket(rtl ? card.right() - pad - kRocket : card.left() + pad, card.top() + pad, kRocket, kRocket);
    QFont emoji;
    emoji.setPixelSize(int(kRocket * 0.8));
    p.setFont(emoji);
    p.drawText(rocket, Qt::AlignCenter, QStringLiteral("🚀"));
    const double textWidth = card.width() - 2 * pad - kRocket - kGap;
    // In right-to-left the rocket sits at the right edge, so the text starts at the left padding
    // and ends 10 before it.
    const double textLeft = rtl ? card.left() + pad : rocket.right() + kGap;
    const BannerParagraph title(m_title, titleFont(), textWidth, 4);
    title.draw(p, QPointF(textLeft, card.top() + pad), QColor(0xF7, 0xDE, 0x8B));
    if (!m_subtitle.isEmpty())
        BannerParagraph(m_subtitle, subtitleFont(), textWidth, 2)
            .draw(p, QPointF(textLeft, card.top() + pad + title.height() + 3), Qt::white);
}

}  // namespace kv::cosmetics
