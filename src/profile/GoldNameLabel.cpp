/*
 * Paints a label's text itself, on a single line, with a three-stop gradient as the pen instead of
 * the palette's colour.
 */
#include "profile/GoldNameLabel.h"

#include "profile/ProfileLook.h"

#include <QLinearGradient>
#include <QPainter>

namespace kv::profile {

GoldNameLabel::GoldNameLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void GoldNameLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect r = contentsRect();
    const int w = fontMetrics().horizontalAdvance(text());
    // The gradient spans the centred text, not the whole label: centre 100 and width 60 give 70 to
    // 130. The minimum of 1 keeps its length above zero for empty text.
    const int left = r.center().x() - w / 2;
    QLinearGradient g(left, 0, left + std::max(w, 1), 0);
    g.setColorAt(0, QColor(ProfileLook::kGoldLight));
    g.setColorAt(0.5, QColor(ProfileLook::kGold));
    g.setColorAt(1, QColor(ProfileLook::kGoldDeep));
    p.setPen(QPen(QBrush(g), 1));
    p.setFont(font());
    p.drawText(r, int(alignment()) | Qt::TextSingleLine, text());
}

}  // namespace kv::profile
