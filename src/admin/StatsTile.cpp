/*
 * Paints one statistics figure by hand instead of building it from child labels. The constructor
 * takes over the texts and colour, and each paint lays everything out again from the current
 * widget size, so a resize needs no extra code. The icon, value and label sit at fixed offsets
 * below the top of the same inner rectangle.
 */
#include "admin/StatsTile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace kv::admin {

StatsTile::StatsTile(QString label, QString value, QString icon, QColor color, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_value(std::move(value)), m_icon(std::move(icon)),
      m_color(std::move(color))
{
    setObjectName(QStringLiteral("statsTile"));
    setMinimumHeight(96);
    // The texts are only painted, so assistive tools get them through this name.
    setAccessibleName(m_label + QStringLiteral(": ") + m_value);
}

void StatsTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on pixel rows and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_color;
    fill.setAlphaF(0.10);
    QColor border = m_color;
    border.setAlphaF(0.35);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    p.fillPath(path, fill);
    p.setPen(border);
    p.drawPath(path);

    const QRectF inner = box.adjusted(6, 8, -6, -6);
    QFont iconFont = font();
    iconFont.setPointSizeF(13);
    p.setFont(iconFont);
    p.setPen(m_color);
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), 20), Qt::AlignCenter, m_icon);

    QFont valueFont = font();
    valueFont.setPointSizeF(20);
    valueFont.setWeight(QFont::ExtraBold);
    const qreal wide = QFontMetricsF(valueFont).horizontalAdvance(m_value);
    // Scales in proportion to the overflow: text 154 wide in an inner width of 77 drops from 20 to
    // 10 points, with 6 as the floor.
    if (wide > inner.width() && wide > 0)
        valueFont.setPointSizeF(std::max<qreal>(6, 20 * inner.width() / wide));
    p.setFont(valueFont);
    p.drawText(QRectF(inner.left(), inner.top() + 22, inner.width(), 30), Qt::AlignCenter, m_value);

    QFont labelFont = font();
    labelFont.setPointSizeF(10.5);
    p.setFont(labelFont);
    p.setPen(palette().text().color());
    const QFontMetricsF fm(labelFont);
    // Two lines at most, the second cut with an ellipsis.
    QTextLayout layout(m_label, labelFont);
    QTextOption opt(Qt::AlignHCenter);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(inner.width());
        lines << m_label.mid(l.textStart(), l.textLength());
        // Text is left over after the second line, so that line is rebuilt from its start to the
        // label's end and elided as a whole.
        if (i == 1 && l.textStart() + l.textLength() < m_label.size())
            lines.last() = fm.elidedText(m_label.mid(l.textStart()), Qt::ElideRight, inner.width());
    }
    layout.endLayout();
    qreal y = inner.top() + 54;
    for (const QString& line : lines) {
        p.drawText(QRectF(inner.left(), y, inner.width(), fm.height()), Qt::AlignCenter, line.trimmed());
        y += fm.height();
    }
}

}  // namespace kv::admin
