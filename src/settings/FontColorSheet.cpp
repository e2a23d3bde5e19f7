/*
 * Shows a grid of round colour swatches on a card at the bottom of a dimmed area and reports the
 * user's pick through callbacks. The constructor builds one button per choice, with its icon drawn
 * by swatchIcon. A click calls the choose callback and a release on the dimmed area calls dismiss.
 * The sheet neither closes itself nor moves the mark after a click, so both are left to its owner.
 */
#include "settings/FontColorSheet.h"

#include "core/feeds/ColorText.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::settings {

namespace {
constexpr int kSwatch = 36;
constexpr int kPerRow = 8;
const QColor kMarkRing(0x21, 0x96, 0xF3);

// The pixmap has twice the pixels and a device pixel ratio of 2, so the drawing below works in
// logical units from 0 to 36. Without a fill the swatch shows the reset glyph, and being marked
// adds just the blue ring, not the check.
QIcon swatchIcon(std::optional<QColor> fill, bool marked)
{
    QPixmap pm(kSwatch * 2, kSwatch * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, kSwatch - 4, kSwatch - 4);
    p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    if (marked)
        p.setPen(QPen(kMarkRing, 3));
    else
        p.setPen(QPen(QColor(0, 0, 0, 66), 1));
    p.drawEllipse(r);
    p.setPen(QPen(fill ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80), 2));
    if (!fill) {
        p.drawText(r, Qt::AlignCenter, QStringLiteral("↺"));  // reset
    } else if (marked) {
        QPainterPath check;
        check.moveTo(r.left() + 9, r.center().y());
        check.lineTo(r.center().x() - 2, r.bottom() - 10);
        check.lineTo(r.right() - 8, r.top() + 10);
        p.setBrush(Qt::NoBrush);
        p.drawPath(check);
    }
    return QIcon(pm);
}
}  // namespace

FontColorSheet::FontColorSheet(const core::Translator& t, const std::vector<QColor>& colors,
                               std::optional<QString> current, Choose choose, std::function<void()> dismiss,
                               QWidget* parent)
    : QWidget(parent), m_dismiss(std::move(dismiss))
{
    setLayoutDirection(t.textDirection());
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("sheetCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("#sheetCard { background: palette(window); border-top-left-radius: 18px;"
                       " border-top-right-radius: 18px; }"));
    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(20, 18, 20, 24);
    auto* title = new QLabel(t.tr("set_font_color"), m_card);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    card->addWidget(title);
    card->addSpacing(12);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    card->addLayout(grid);

    const std::optional<QColor> none;
    auto add = [&](std::optional<QColor> fill, bool marked, std::optional<QString> value) {
        auto* b = new QToolButton(m_card);
        b->setAutoRaise(true);
        b->setFixedSize(kSwatch, kSwatch);
        b->setIconSize(QSize(kSwatch, kSwatch));
        b->setIcon(swatchIcon(fill, marked));
        b->setProperty("marked", marked);
        // Taken before push_back, so it equals the button's place in m_swatches. Index 10 lands in
        // row 1, column 2.
        const int index = int(m_swatches.size());
        if (marked)
            m_marked = index;
        grid->addWidget(b, index / kPerRow, index % kPerRow);
        m_swatches.push_back(b);
        // Both are captured by copy, because the constructor's parameters and this lambda's
        // arguments are gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [choose, value] { choose(value); });
    };
    add(none, !current.has_value(), std::nullopt);
    for (const QColor& c : colors) {
        const QString hex = core::colorToHex(c);
        add(c, current && *current == hex, hex);  // compared as text: a lower-case value marks nothing
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the card to the bottom. The space above it holds no child widget, so
    // releases there reach mouseReleaseEvent.
    outer->addStretch(1);
    outer->addWidget(m_card);
}

QToolButton* FontColorSheet::swatch(int i) const
{
    return i >= 0 && i < int(m_swatches.size()) ? m_swatches[std::size_t(i)] : nullptr;
}

// 0 when no colour was set, -1 when the current text equals none of the offered colours.
int FontColorSheet::markedSwatch() const { return m_marked; }

void FontColorSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
}

void FontColorSheet::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap on the dimmed area above the card closes the sheet.
    if (!m_card->geometry().contains(event->position().toPoint()) && m_dismiss)
        m_dismiss();
}

}  // namespace kv::settings
