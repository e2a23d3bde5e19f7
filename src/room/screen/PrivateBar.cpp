/*
 * Fills the whole widget with the brush PrivateChatLook picks for its bar name, stretched to the
 * current width, so Qt need not erase first.
 */
#include "room/screen/PrivateBar.h"

#include <QPainter>

namespace kv::room {

PrivateBar::PrivateBar(PrivateChatLook look, QString bar, QWidget* parent)
    : QWidget(parent), m_look(std::move(look)), m_bar(std::move(bar))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrivateBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.barBrush(m_bar, width()));
}

}  // namespace kv::room
