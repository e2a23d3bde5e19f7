/*
 * Draws a whole tool button itself: hover disc, picture, slash, then badge, each over the one
 * before. The setters store a value and ask for a repaint, and paintEvent reads what they stored.
 * The base class's painting is not called, so an icon or text set on the QToolButton would not
 * show.
 */
#include "room/screen/StripButton.h"

#include "room/screen/SlashOverlayPainter.h"

#include <QPainter>

namespace kv::room {

StripButton::StripButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(kMin, kMin);
    setFocusPolicy(Qt::NoFocus);
}

void StripButton::setPicture(const QPixmap& picture, int side)
{
    m_picture = picture;
    m_side = side;
    update();
}

void StripButton::setPictureOpacity(double opacity)
{
    // An unchanged value returns early, so setting it again costs no repaint.
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void StripButton::setSlashed(bool slashed)
{
    if (slashed == m_slashed)
        return;
    m_slashed = slashed;
    update();
}

void StripButton::setBadge(int count)
{
    if (count == m_badge)
        return;
    m_badge = count;
    update();
}

void StripButton::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

QSize StripButton::sizeHint() const { return {kMin, kMin}; }

void StripButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (underMouse() && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 20));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    const QRectF box((width() - m_side) / 2.0, (height() - m_side) / 2.0, m_side, m_side);
    // A disabled button draws its picture at 45 % of its own opacity: 0.8 becomes 0.36.
    p.setOpacity(isEnabled() ? m_opacity : m_opacity * 0.45);
    if (!m_picture.isNull()) {
        if (m_mirrored) {
            p.save();
            // Flips around the box's centre: without the two translations scale(-1, 1) would
            // mirror about x = 0 and move the picture out of the widget.
            p.translate(box.center());
            p.scale(-1, 1);
            p.translate(-box.center());
        }
        p.drawPixmap(box, m_picture, QRectF(m_picture.rect()));
        if (m_mirrored)
            p.restore();
    }
    // Back to full, so that slash and badge stay strong on a disabled button.
    p.setOpacity(1);
    if (m_slashed)
        SlashOverlayPainter{}.paint(p, QRectF(0, 0, width(), height()).adjusted(4, 4, -4, -4));
    if (m_badge > 0) {
        const QRectF b(width() - 20, 2, 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawEllipse(b);
        QFont f = font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // 99 is drawn as it is, 100 and more as 99+.
        p.drawText(b, Qt::AlignCenter, m_badge > 99 ? QStringLiteral("99+") : QString::number(m_badge));
    }
}

}  // namespace kv::room
