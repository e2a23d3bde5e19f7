/*
 * Shades a box and centres a broken picture icon with one line of text beneath it, leaving the
 * painter's state as it was.
 */
#include "chat/ExpiredImagePlaceholder.h"

#include "chat/ChatGlyphs.h"
#include "chat/ChatLook.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kv::chat {

void ExpiredImagePlaceholder::paint(QPainter& p, const QRectF& box, const QFont& base) const
{
    p.save();
    p.fillRect(box, QColor(0, 0, 0, int(0.12 * 255)));
    QFont f = base;
    f.setPixelSize(int(ChatLook::kExpiredText));
    const QFontMetricsF fm(f);
    const double h = ChatLook::kExpiredIcon + ChatLook::kExpiredGap + fm.height();
    // Icon, gap and text are centred as one block: 60 high in a box of 200, it starts 70 down.
    const double top = box.top() + (box.height() - h) / 2;
    ChatGlyphs::brokenImage(p,
                            QRectF(box.center().x() - ChatLook::kExpiredIcon / 2, top, ChatLook::kExpiredIcon,
                                   ChatLook::kExpiredIcon),
                            QColor(0, 0, 0, int(0.38 * 255)));
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, int(0.45 * 255)));
    // Text wider than the box is cut with an ellipsis.
    p.drawText(QRectF(box.left(), top + ChatLook::kExpiredIcon + ChatLook::kExpiredGap, box.width(), fm.height()),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, box.width()));
    p.restore();
}

}  // namespace kv::chat
