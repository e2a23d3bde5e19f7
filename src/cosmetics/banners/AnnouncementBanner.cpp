/*
 * Shows and hides one announcement card by driving three animations from a single wanted flag.
 * setAnnouncement() stores the texts and calls animateTo() when the flag flips; the fade then
 * feeds the opacity effect, the slide feeds place(), and the pulse asks for repaints. layoutFor()
 * is the one source of geometry for painting, the size hint and the close button, so these agree
 * on where the text wraps. place() does nothing until setHome() has given a rectangle.
 */
#include "cosmetics/banners/AnnouncementBanner.h"

#include "cosmetics/banners/BannerCard.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

namespace {
constexpr double kMegaphone = 26;
constexpr double kClose = 36;
constexpr double kGap = 10;
// Slide distance in banner heights: a banner 100 high starts 160 above its home.
constexpr double kSlideHeights = 1.6;

QFont titleFont()
{
    QFont f;
    f.setPixelSize(13);
    f.setWeight(QFont::ExtraBold);
    return f;
}
QFont textFont()
{
    QFont f;
    f.setPixelSize(15);
    f.setWeight(QFont::Bold);
    return f;
}
}  // namespace

// Rectangles in widget coordinates, computed afresh from the width, the kept text and the layout
// direction. Nothing caches them, so there is nothing to invalidate.
struct AnnouncementBanner::Layout {
    QRectF card;
    QRectF megaphone;
    QRectF close;
    QPointF titleAt, textAt;
    double textWidth = 0;
};

AnnouncementBanner::AnnouncementBanner(QWidget* parent)
    : QWidget(parent), m_close(new QToolButton(this)), m_opacity(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("announcementBanner"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);

    m_close->setObjectName(QStringLiteral("announcementClose"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setToolTip(QStringLiteral("إغلاق"));
    m_close->setAutoRaise(true);
    m_close->setFixedSize(int(kClose), int(kClose));
    m_close->setStyleSheet(QStringLiteral("QToolButton{color:#F7DE8B; font-size:16px; border:none;}"));
    connect(m_close, &QToolButton::clicked, this, &AnnouncementBanner::closeRequested);

    m_fade.setDuration(fadeMs);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_opacity->setOpacity(v.toDouble()); });
    m_slide.setDuration(slideMs);
    // OutBack runs past its end value before settling, so the card dips a little below home on the
    // way in.
    m_slide.setEasingCurve(QEasingCurve::OutBack);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this] { place(); });
    // stop() does not emit finished, so a hide reversed midway does not end here. The slide
    // decides when to hide because it outlasts the fade, 380 ms against 300.
    connect(&m_slide, &QVariantAnimation::finished, this, [this] {
        if (!m_wanted)
            hide();
    });
    // Forwards and back: 0..2 maps to a triangle wave under an in-out ease.
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(2.0);
    m_pulse.setDuration(2 * pulseMs);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Equal ends park the slide at 1, the hidden position, until animateTo() sets a real range.
    m_slide.setStartValue(1.0);
    m_slide.setEndValue(1.0);
    hide();
}

void AnnouncementBanner::setAnnouncement(const std::optional<QString>& text, const QString& title)
{
    m_title = title;
    if (text)
        m_kept = *text;
    // A new text for a banner already on show changes the card in place, without running the
    // entrance again.
    if (text.has_value() != m_wanted)
        animateTo(text.has_value());
    // The height follows the wrapped text, so a longer text needs a new geometry even when nothing
    // animates.
    place();
    update();
}

void AnnouncementBanner::setHome(const QRect& home)
{
    m_home = home;
    place();
}

void AnnouncementBanner::animateTo(bool shown)
{
    m_wanted = shown;
    // Takes effect as the hide begins, so clicks pass through a card that is still fading out.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    m_close->setEnabled(shown);
    // Both positions are read before the ranges are rewritten, so a reversal continues from where
    // the card is: hidden at opacity 0.4, it fades from 0.4 to 0 instead of jumping to 1 first.
    const double opacity = m_opacity->opacity();
    const double slide = m_slide.currentValue().isValid() ? m_slide.currentValue().toDouble() : 1.0;
    m_fade.stop();
    m_fade.setStartValue(opacity);
    m_fade.setEndValue(shown ? 1.0 : 0.0);
    m_slide.stop();
    m_slide.setStartValue(slide);
    m_slide.setEndValue(shown ? 0.0 : 1.0);
    if (shown) {
        show();
        raise();
        m_pulse.start();
    }
    m_fade.start();
    m_slide.start();
    if (!shown)
        m_pulse.stop();
}

void AnnouncementBanner::finishAnimations()
{
    // Jumping to the end emits finished, so a pending hide() happens here too. The pulse is left
    // out because it loops forever and has no end to jump to.
    for (QVariantAnimation* a : {&m_fade, &m_slide})
        if (a->state() == QAbstractAnimation::Running)
            a->setCurrentTime(a->duration());
}

void AnnouncementBanner::place()
{
    if (m_home.isNull())
        return;
    const int h = sizeHint().height();
    const double slide = m_slide.currentValue().isValid() ? m_slide.currentValue().toDouble() : 1.0;
    setGeometry(m_home.x(), m_home.y() - int(std::lround(kSlideHeights * h * slide)), m_home.width(), h);
}

// Folds 0..2 into 0..1..0 before easing: 0 gives 0.92, 1 gives 1.12, and both 0.5 and 1.5 give
// 1.02.
double AnnouncementBanner::pulseScale() const
{
    const double v = m_pulse.currentValue().isValid() ? m_pulse.currentValue().toDouble() : 0.0;
    const double x = v <= 1 ? v : 2 - v;
    return 0.92 + (1.12 - 0.92) * QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(x);
}

// Mirrors the row for right-to-left. At width 1000 the card spans 270 to 730 and the text is 354
// wide: left-to-right it runs from 318 to 672, between the megaphone ending at 308 and the close
// button starting at 682.
AnnouncementBanner::Layout AnnouncementBanner::layoutFor(int width) const
{
    Layout l;
    const double cardWidth = BannerCard::widthFor(width);
    const double pad = BannerCard::padding;
    l.textWidth = std::max(1.0, cardWidth - 2 * pad - kMegaphone - kClose - 2 * kGap);
    const BannerParagraph text(m_kept, textFont(), l.textWidth, maxLines, 1.45);
    const double titleHeight = QFontMetricsF(titleFont()).height();
    // The close button sets the floor, so the card is at least 36 + 24 = 60 high.
    const double content = std::max({kClose, kMegaphone, titleHeight + 3 + text.height()});
    l.card = QRectF((width - cardWidth) / 2.0, 0, cardWidth, content + 2 * pad);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double start = rtl ? l.card.right() - pad : l.card.left() + pad;
    const double end = rtl ? l.card.left() + pad : l.card.right() - pad;
    l.megaphone = QRectF(rtl ? start - kMegaphone : start, l.card.top() + pad, kMegaphone, kMegaphone);
    l.close = QRectF(rtl ? end : end - kClose, l.card.top() + pad, kClose, kClose);
    const double textLeft = rtl ? l.close.right() + kGap : l.megaphone.right() + kGap;
    l.titleAt = QPointF(textLeft, l.card.top() + pad);
    l.textAt = QPointF(textLeft, l.card.top() + pad + titleHeight + 3);
    return l;
}

QSize AnnouncementBanner::sizeHint() const
{
    const int w = m_home.isNull() ? std::max(width(), 1) : m_home.width();
    return QSize(w, int(std::ceil(layoutFor(w).card.height() + 14)));  // room for the shadow
}

QStringList AnnouncementBanner::shownLines() const
{
    // Must use the same font, width and line limit as paintEvent(), or the reported lines differ
    // from the painted ones.
    const Layout l = layoutFor(width());
    return BannerParagraph(m_kept, textFont(), l.textWidth, maxLines, 1.45).lines();
}

QRectF AnnouncementBanner::cardRect() const { return layoutFor(width()).card; }

void AnnouncementBanner::resizeEvent(QResizeEvent*)
{
    // The button's place depends on the width and direction but not on the text, so
    // setAnnouncement() need not move it.
    m_close->move(layoutFor(width()).close.topLeft().toPoint());
}

void AnnouncementBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        m_close->move(layoutFor(width()).close.topLeft().toPoint());
    QWidget::changeEvent(event);
}

void AnnouncementBanner::paintEvent(QPaintEvent*)
{
    const Layout l = layoutFor(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BannerCard::paint(p, l.card);
    p.save();
    const double s = pulseScale();
    // Moves the origin to the megaphone's centre, so that scaling grows it around its middle and
    // not away from the corner.
    p.translate(l.megaphone.center());
    p.scale(s, s);
    QFont emoji;
    emoji.setPixelSize(int(kMegaphone * 0.8));
    p.setFont(emoji);
    p.drawText(QRectF(-kMegaphone / 2, -kMegaphone / 2, kMegaphone, kMegaphone), Qt::AlignCenter,
               QStringLiteral("📢"));
    p.restore();
    BannerParagraph(m_title, titleFont(), l.textWidth, 1).draw(p, l.titleAt, QColor(0xF7, 0xDE, 0x8B));
    BannerParagraph(m_kept, textFont(), l.textWidth, maxLines, 1.45).draw(p, l.textAt, Qt::white);
}

}  // namespace kv::cosmetics
