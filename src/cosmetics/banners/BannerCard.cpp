/*
 * Draws the shared card and breaks outside text into lines for it. A BannerParagraph does its
 * wrapping and eliding in the constructor, after which height() and lines() are plain reads and
 * draw() paints the stored lines. Callers therefore measure with one paragraph and may paint with
 * another, as long as text, font, width and limits match.
 */
#include "cosmetics/banners/BannerCard.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

// 400 gives 368; from 500 upwards the limit of 460 holds.
int BannerCard::widthFor(int windowWidth)
{
    return std::min(int(std::lround(windowWidth * 0.92)), maxWidth);
}

void BannerCard::paint(QPainter& p, const QRectF& card)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A cheap blur: a few widening, fading rounded rects 4 below the card.
    for (int i = 6; i >= 1; --i) {
        // The rects grow from 1 to 6 on each side at the same alpha of 17. Near the card six
        // layers overlap, at the rim one, which makes the fade; the lowest edge lies 4 + 6 = 10
        // below the card.
        const double spread = i * 2.0;
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, 4).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2),
                              radius + spread / 2, radius + spread / 2);
        p.fillPath(shadow, QColor(0, 0, 0, int(255 * 0.40 / 6)));
    }
    QPainterPath body;
    body.addRoundedRect(card, radius, radius);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, QColor(0x1B, 0x24, 0x40));
    fill.setColorAt(1, QColor(0x0D, 0x12, 0x26));
    p.fillPath(body, fill);
    QColor gold(0xE3, 0xA0, 0x11);
    gold.setAlphaF(0.75);
    p.setPen(QPen(gold, 1.4));
    p.drawPath(body);
    p.restore();
}

BannerParagraph::BannerParagraph(const QString& text, const QFont& font, double width, int maxLines, double lineHeight)
    : m_font(font), m_width(std::max(1.0, width))
{
    const QFontMetricsF metrics(font);
    m_lineStep = metrics.height() * lineHeight;
    m_rightToLeft = text.isRightToLeft();
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);  // a layout breaks only on the separator
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(m_width);
        // maxLines must be at least 1. With 12, the twelfth line is reached when 11 are stored;
        // with 1, the whole text comes here at once.
        if (m_lines.size() == maxLines - 1) {
            // The last line allowed takes the rest of the text, elided when it does not fit.
            const QString rest = laid.mid(line.textStart()).simplified();
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, m_width);
            m_elided = shown != rest;
            m_lines << shown;
            break;
        }
        // Trimming drops the separator and the spaces at the wrap, which would otherwise shift or
        // break the line in draw().
        m_lines << laid.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    m_height = m_lines.size() * m_lineStep;
}

void BannerParagraph::draw(QPainter& p, const QPointF& topLeft, const QColor& color) const
{
    p.save();
    p.setFont(m_font);
    p.setPen(color);
    QTextOption option(m_rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The lines are already broken to this width; wrapping again could push a word into the next
    // line's band.
    option.setWrapMode(QTextOption::NoWrap);
    double y = topLeft.y();
    for (const QString& line : m_lines) {
        p.drawText(QRectF(topLeft.x(), y, m_width, m_lineStep), line, option);
        y += m_lineStep;
    }
    p.restore();
}

}  // namespace kv::cosmetics
