/*
 * Paints one menu row entirely in paintEvent and turns a left click released on its card into
 * tapped(). The setters only store a value and ask for a repaint. Colours, boxes and text
 * direction are worked out afresh on each paint from the index, the widget's size and its layout
 * direction, so there is no cached layout to keep in step.
 */
#include "lobby/MoreMenuRow.h"

#include "lobby/CardSurface.h"
#include "lobby/LobbyStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kv::lobby {

MoreMenuRow::MoreMenuRow(int index, QString icon, QWidget* parent)
    : QWidget(parent), m_index(index), m_icon(std::move(icon))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(LobbyStyle::kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MoreMenuRow::sizeHint() const { return {360, LobbyStyle::kRowHeight}; }

void MoreMenuRow::setLabel(const QString& label)
{
    m_label = label;
    update();
}

void MoreMenuRow::setSubtitle(std::optional<QString> subtitle)
{
    m_subtitle = std::move(subtitle);
    update();
}

void MoreMenuRow::paintEvent(QPaintEvent*)
{
    using namespace LobbyStyle;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor a = accentPalette(m_index);
    const QRectF card = CardSurface::cardRect(rect());
    CardSurface::paintAccent(p, card, a);
    p.setClipPath(CardSurface::outline(card));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor iconColour = mix(a, Qt::white, 0.65);
    QFont icon = font();
    icon.setPixelSize(26);
    p.setFont(icon);
    p.setPen(iconColour);
    // Mirrored by hand, since QPainter ignores layout direction. On a card from 0 to 340 the icon
    // takes 20 to 52 and the chevron 300 to 322; right to left they take 288 to 320 and 18 to 40.
    const QRectF iconBox(rtl ? card.right() - 20 - 32 : card.left() + 20, card.top(), 32, card.height());
    p.drawText(iconBox, Qt::AlignCenter, m_icon);
    QFont chevron = font();
    chevron.setPixelSize(22);
    p.setFont(chevron);
    p.setPen(alpha(iconColour, 0.7));
    const QRectF chevronBox(rtl ? card.left() + 18 : card.right() - 18 - 22, card.top(), 22, card.height());
    p.drawText(chevronBox, Qt::AlignCenter, rtl ? QStringLiteral("‹") : QStringLiteral("›"));

    QFont label = font();
    label.setPixelSize(16);
    label.setWeight(QFont::Bold);
    QFont sub = font();
    sub.setPixelSize(12);
    // Equal insets keep the text centred on the card and clear of the icon, which ends 52 px in,
    // so this box needs no mirroring.
    const QRectF textBox = card.adjusted(60, 0, -60, 0);
    if (m_subtitle) {
        p.setFont(label);
        p.setPen(Qt::white);
        p.drawText(textBox.adjusted(0, 0, 0, -card.height() / 2 + 6), Qt::AlignHCenter | Qt::AlignBottom, m_label);
        p.setFont(sub);
        p.setPen(mix(a, Qt::white, 0.60));
        p.drawText(textBox.adjusted(0, card.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, *m_subtitle);
    } else {
        p.setFont(label);
        p.setPen(Qt::white);
        p.drawText(textBox, Qt::AlignCenter, m_label);
    }
}

void MoreMenuRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so the
    // position test cancels a press dragged away, and also one in the margin around the card.
    if (event->button() == Qt::LeftButton && CardSurface::cardRect(rect()).contains(event->position()))
        Q_EMIT tapped();
}

}  // namespace kv::lobby
