/*
 * Paints a crown and wordmark centred in a fixed-height bar and positions an optional back button
 * by hand. No layout manages the button, so placeBack() runs at construction, on each resize and
 * when the layout direction changes. The painting keeps no state: every paint measures the font
 * and derives the positions from the current size.
 */
#include "core/ui/AppHeaderBar.h"

#include "core/ui/HeaderBackButton.h"
#include "core/ui/SharedWidgetMetrics.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv::core {

namespace {
const QString kWordmark = QStringLiteral("KAVELUND");

// The colours run along the width of r only, so the crown and the wordmark each show the full
// sweep over their own width.
QLinearGradient goldAcross(const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor::fromRgba(SharedWidgetMetrics::kGold1));
    g.setColorAt(0.5, QColor::fromRgba(SharedWidgetMetrics::kGold2));
    g.setColorAt(1, QColor::fromRgba(SharedWidgetMetrics::kGold3));
    return g;
}
}  // namespace

AppHeaderBar::AppHeaderBar(std::function<void()> onBack, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appHeaderBar"));
    setFixedHeight(SharedWidgetMetrics::kHeaderHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without a callback m_back stays null, which placeBack() checks for and backButton() passes
    // on to its callers.
    if (onBack) {
        m_back = new HeaderBackButton(std::move(onBack), this);
        m_back->setProperty("darkBackdrop", true);  // the header stands on the dark page backdrop
        placeBack();
    }
}

QSize AppHeaderBar::sizeHint() const { return {360, SharedWidgetMetrics::kHeaderHeight}; }

void AppHeaderBar::placeBack()
{
    if (!m_back)
        return;
    const int y = (height() - m_back->height()) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The start edge is on the right in right-to-left layouts: with width 360, an inset of 8 and a
    // 40 wide button, x is 312 there and 8 otherwise.
    const int x = rtl ? width() - SharedWidgetMetrics::kBackInset - m_back->width() : SharedWidgetMetrics::kBackInset;
    m_back->move(x, y);
}

void AppHeaderBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBack();
}

void AppHeaderBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A direction change need not resize the widget, so resizeEvent() alone would leave the button
    // on the old side.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeBack();
}

void AppHeaderBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(SharedWidgetMetrics::kWordmarkSize);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, SharedWidgetMetrics::kWordmarkSpacing);
    const QFontMetricsF fm(f);
    const double textW = fm.horizontalAdvance(kWordmark);
    const double markH = SharedWidgetMetrics::kBrandMarkH;
    const double total = markH + 2 + fm.height();
    // Mark, a gap of 2 and the text line are centred as one block.
    const double top = (height() - total) / 2;

    // The brand mark: a small crown of three points over a bar.
    const QRectF mark((width() - SharedWidgetMetrics::kBrandMarkW) / 2.0, top, SharedWidgetMetrics::kBrandMarkW, markH);
    QPainterPath crown;
    crown.moveTo(mark.left(), mark.bottom() - 3);
    crown.lineTo(mark.left() + 2, mark.top() + 2);
    crown.lineTo(mark.left() + mark.width() * 0.3, mark.center().y());
    crown.lineTo(mark.center().x(), mark.top());
    crown.lineTo(mark.right() - mark.width() * 0.3, mark.center().y());
    crown.lineTo(mark.right() - 2, mark.top() + 2);
    crown.lineTo(mark.right(), mark.bottom() - 3);
    crown.closeSubpath();
    // The bar starts 2.5 above the bottom and the points end 3 above it, which leaves a slit of
    // 0.5 between them.
    crown.addRoundedRect(QRectF(mark.left() + 1, mark.bottom() - 2.5, mark.width() - 2, 2.5), 1, 1);
    p.fillPath(crown, goldAcross(mark));

    // The wordmark, filled through the gold gradient.
    const QRectF textRect((width() - textW) / 2.0, top + markH + 2, textW, fm.height());
    QPainterPath text;
    // addText() expects the baseline, hence the ascent added to the top of the box.
    text.addText(textRect.left(), textRect.top() + fm.ascent(), f, kWordmark);
    p.fillPath(text, goldAcross(textRect));
}

}  // namespace kv::core
