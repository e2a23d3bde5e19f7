/*
 * Paints a rounded two-line strip with the speaker's label above the remaining time and a rainbow
 * ring around it. setContent decides visibility and size, setRingPosition only turns the ring, and
 * paintEvent draws from the values both have stored.
 */
#include "room/screen/MicTimerStrip.h"

#include "core/ui/DecorativePainters.h"

#include <QPainter>
#include <QPainterPath>

namespace kv::room {

MicTimerStrip::MicTimerStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("micTimerStrip"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Stays hidden until setContent brings a value.
    hide();
}

void MicTimerStrip::setContent(const std::optional<Content>& content, const core::SupportAppearance& appearance)
{
    // The comparison covers the remaining text too, so a new time gets through while a repeated
    // one costs no layout or repaint.
    if (content == m_content)
        return;
    m_content = content;
    m_appearance = appearance;
    setVisible(m_content.has_value());
    // The size hint depends on the label, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void MicTimerStrip::setRingPosition(double t)
{
    if (t == m_ring)
        return;
    // Stored even while there is no content, so the ring starts at the current position when the
    // strip appears.
    m_ring = t;
    if (m_content)
        update();
}

QSize MicTimerStrip::sizeHint() const
{
    if (!m_content)
        return {0, 0};
    QFont f = font();
    f.setPixelSize(17);
    f.setBold(true);
    // The label's width is held between 60 and 240 before 20 is added: 100 gives 120, 300 gives
    // 260.
    const int w = std::max(QFontMetrics(f).horizontalAdvance(m_content->label), 60);
    return {std::min(w, 240) + 20, 46};
}

void MicTimerStrip::paintEvent(QPaintEvent*)
{
    if (!m_content)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -1);
    if (m_content->supportLook) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        const auto& c = m_appearance.cardGradient;
        // Spreads the colours evenly, three landing at 0, 0.5 and 1; a single colour goes to 0,
        // which avoids dividing by zero.
        for (int i = 0; i < c.size(); ++i)
            g.setColorAt(c.size() == 1 ? 0 : double(i) / (c.size() - 1), c.at(i));
        QColor edge = m_appearance.edgeColor;
        edge.setAlphaF(0.5);
        p.setPen(QPen(edge, 1.1));
        p.setBrush(g);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    }
    p.drawRoundedRect(box, 12, 12);
    const QColor nameColor = m_content->supportLook ? m_appearance.nameColor : m_content->color;
    QFont f = font();
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(nameColor);
    const QRectF inner = box.adjusted(10, 3, -10, -3);
    const QString label = QFontMetricsF(f).elidedText(m_content->label, Qt::ElideRight, inner.width());
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.58), Qt::AlignCenter, label);
    QFont small = font();
    small.setPixelSize(13);
    p.setFont(small);
    QColor second = nameColor;
    second.setAlphaF(0.85);
    p.setPen(second);
    // The second line starts at 55% while the first ends at 58%, so the two boxes overlap
    // slightly; each text is centred in its own box.
    p.drawText(QRectF(inner.left(), inner.top() + inner.height() * 0.55, inner.width(), inner.height() * 0.45),
               Qt::AlignCenter, m_content->remaining);
    // Drawn last so that the ring lies over the card's edge.
    core::paintRainbowRing(p, box, m_ring);
}

}  // namespace kv::room
