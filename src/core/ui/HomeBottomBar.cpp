/*
 * Paints a five-cell bar and turns mouse releases into tab indexes. Tabs are numbered 0 to 3 and
 * cells 0 to 4; the middle cell holds the medallion and belongs to no tab. Painting and hit
 * testing both go through tabRect, so what the user sees and what reacts stay aligned in either
 * layout direction. The selection is fixed at construction, and a tap only emits tabTapped without
 * changing the highlight.
 */
#include "core/ui/HomeBottomBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv::core {

namespace {
struct TabSpec {
    const char* labelKey;
    const char* icon;
};
constexpr TabSpec kTabs[4] = {{"countries", "🌍"}, {"favorites", "★"}, {"search", "🔍"}, {"more", "☰"}};
// Five cells: tab 0, tab 1, the medallion, tab 2, tab 3.
constexpr int kCellOfTab[4] = {0, 1, 3, 4};
const QColor kBar(0x14, 0x0C, 0x29);
const QColor kSelected(0xC7, 0x7D, 0xFF);
const QColor kIdle(0x86, 0x7B, 0xA6);
}  // namespace

// A selected value outside 0 to 3 matches no tab, so nothing is highlighted.
HomeBottomBar::HomeBottomBar(int selected, const Translator& t, QWidget* parent)
    : QWidget(parent), m_selected(selected), m_tr(t)
{
    setMinimumHeight(92);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Labels are looked up at paint time from the bar's own translator, so replacing it and repainting
// is enough to change the language.
void HomeBottomBar::setTranslator(const Translator& t)
{
    m_tr = t;
    update();
}

QString HomeBottomBar::labelOf(int tab) const
{
    return tab >= 0 && tab < 4 ? m_tr.tr(kTabs[tab].labelKey) : QString();
}

QRect HomeBottomBar::barRect() const { return rect().adjusted(10, 6, -10, -10); }

QRect HomeBottomBar::cellRect(int cell) const
{
    const QRect bar = barRect().adjusted(0, 8, 0, -8);
    // Whole-number division may leave up to 4 pixels unused at the right end. A widget 400 wide
    // has a bar of 380 and cells of 76; in right-to-left text cell 0 becomes visual 4 and starts
    // at 10 + 4 * 76 = 314.
    const int w = bar.width() / 5;
    // Cells run with the layout direction: the first tab sits at the leading edge.
    const int visual = layoutDirection() == Qt::RightToLeft ? 4 - cell : cell;
    return {bar.left() + visual * w, bar.top(), w, bar.height()};
}

QRect HomeBottomBar::tabRect(int tab) const { return tab >= 0 && tab < 4 ? cellRect(kCellOfTab[tab]) : QRect(); }

// Scales the logo to physical pixels and keeps the result: a size of 54 at ratio 1.5 gives 81
// pixels, which the stored ratio maps back to 54 when drawn. The returned reference points to
// m_logo, so a later call with another size or ratio changes what it shows.
const QPixmap& HomeBottomBar::medallionLogo(QSize size, qreal dpr)
{
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    // If the file can't be loaded, m_logo stays null, its size doesn't match, and the next paint
    // tries again.
    if (m_logo.size() != pixels || !qFuzzyCompare(m_logo.devicePixelRatio(), dpr)) {
        const QPixmap file(QStringLiteral(":/brand/logo.png"));
        m_logo = file.isNull() ? QPixmap() : file.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_logo.setDevicePixelRatio(dpr);
    }
    return m_logo;
}

void HomeBottomBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect bar = barRect();
    // Shadow, then the bar itself.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(bar.translated(0, 4), 30, 30);
    p.setBrush(kBar);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.drawRoundedRect(bar, 30, 30);

    for (int tab = 0; tab < 4; ++tab) {
        const QRect cell = tabRect(tab);
        const bool on = tab == m_selected;
        QFont iconFont = font();
        iconFont.setPixelSize(22);
        p.setFont(iconFont);
        const QRect iconRect(cell.center().x() - 14, cell.top() + 4, 28, 26);
        // The glow goes down before the icon and the label, so they stay readable on top of it.
        if (on) {
            QRadialGradient glow(iconRect.center(), 18);
            glow.setColorAt(0, QColor(0xA8, 0x55, 0xF7, 150));
            glow.setColorAt(1, QColor(0xA8, 0x55, 0xF7, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(iconRect.center(), 18, 18);
        }
        p.setPen(on ? kSelected : kIdle);
        p.drawText(iconRect, Qt::AlignCenter, QString::fromUtf8(kTabs[tab].icon));
        QFont label = font();
        label.setPixelSize(12);
        label.setWeight(on ? QFont::Bold : QFont::Medium);
        p.setFont(label);
        p.drawText(QRect(cell.left(), iconRect.bottom() + 3, cell.width(), 18), Qt::AlignCenter, labelOf(tab));
    }

    // The brand medallion in the middle cell: a gold-rimmed circle with the logo.
    const QRect mid = cellRect(2);
    // Centred on the bar in height and on the middle cell in width; that cell is the same in both
    // layout directions.
    const QRect medal(mid.center().x() - 29, bar.center().y() - 29, 58, 58);
    QLinearGradient gold(medal.topLeft(), medal.bottomRight());
    gold.setColorAt(0, QColor(0xF7, 0xDE, 0x8B));
    gold.setColorAt(0.5, QColor(0xE3, 0xA0, 0x11));
    gold.setColorAt(1, QColor(0x8A, 0x5E, 0x06));
    p.setPen(QPen(QBrush(gold), 2));
    const QRect face = medal.adjusted(2, 2, -2, -2);
    const QPixmap& logo = medallionLogo(face.size(), devicePixelRatioF());
    QPainterPath circle;
    circle.addEllipse(medal.adjusted(2, 2, -2, -2));
    // Without a logo the medallion is still drawn, as a plain disc with the gold rim.
    if (logo.isNull()) {
        p.setBrush(QColor(0x3B, 0x0A, 0xB8));
        p.drawEllipse(medal);
    } else {
        p.setBrush(gold);
        p.drawEllipse(medal);
        // The square logo is clipped to the circle; save and restore keep the clip from reaching
        // later drawing.
        p.save();
        p.setClipPath(circle);
        p.drawPixmap(face.topLeft(), logo);
        p.restore();
    }
}

void HomeBottomBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The position of the release decides the tab. A release on the medallion or outside the cells
    // emits nothing and goes to the base class.
    for (int tab = 0; tab < 4; ++tab) {
        if (tabRect(tab).contains(event->position().toPoint())) {
            Q_EMIT tabTapped(tab);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace kv::core
