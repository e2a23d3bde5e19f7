/*
 * Keeps one picture and paints it scaled to cover the widget; a null picture paints nothing.
 */
#include "room/screen/StageBackdrop.h"

#include <QPainter>

namespace kv::room {

StageBackdrop::StageBackdrop(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stageBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StageBackdrop::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void StageBackdrop::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 100x100 picture on a 400x300 widget grows to 400x400 and starts at y = -50, so 50 px are
    // cut at top and bottom.
    const QSize cover = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
    p.drawImage(target, m_picture);
}

}  // namespace kv::room
