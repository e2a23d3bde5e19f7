/*
 * Covers the window with a translucent child widget, sized at construction and again on each
 * Resize that the event filter sees.
 */
#include "core/ui/ScrimOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kv::core {

ScrimOverlay::ScrimOverlay(QWidget& window) : ModalOverlay(&window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(window.rect());
    window.installEventFilter(this);
}

void ScrimOverlay::setCard(QWidget* card)
{
    setModalCard(card);
    // Call setCard once, since a widget holds a single layout. The equal stretches centre the card
    // vertically, and the layout makes it a child that is deleted with the overlay.
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

void ScrimOverlay::dismiss()
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    close();
}

void ScrimOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 140));
}

bool ScrimOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv::core
