#include "admin/HueSlider.h"

#include "admin/BarColorDraft.h"
#include "admin/HueTrackShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace kv::admin {

HueSlider::HueSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 360);
    setMinimumHeight(kThumb + 4);
    // Mouse, keys and wheel all hand the colour on; showColor does not.
    connect(this, &QSlider::valueChanged, this, [this](int v) { Q_EMIT colorChosen(hueColor(v)); });
}

void HueSlider::showColor(const std::optional<QRgb>& color)
{
    // A colour the value already stands for keeps the value: eight-bit channels lose a step
    // of hue on the way back, and the thumb must not creep under the finger.
    if (color && hueColor(value()) == *color)
        return;
    const QSignalBlocker block(this);
    setValue(color ? colorHue(*color) : 0);
    update();
}

QRectF HueSlider::trackRect() const
{
    const qreal inset = kThumb / 2.0;
    return QRectF(inset, (height() - kTrackHeight) / 2.0, std::max<qreal>(1, width() - kThumb), kTrackHeight);
}

void HueSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF track = trackRect();
    HueTrackShape::paint(p, track);
    const qreal x = track.left() + track.width() * (value() - minimum()) / qreal(maximum() - minimum());
    const QRectF thumb(x - kThumb / 2.0, (height() - kThumb) / 2.0, kThumb, kThumb);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor::fromRgb(hueColor(value())));
    p.drawEllipse(thumb.adjusted(1, 1, -1, -1));
}

void HueSlider::moveTo(const QPointF& at)
{
    const QRectF track = trackRect();
    const qreal f = std::clamp((at.x() - track.left()) / track.width(), 0.0, 1.0);
    const int v = minimum() + qRound(f * (maximum() - minimum()));
    setValue(v);
    update();
}

void HueSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QSlider::mousePressEvent(event);
    setSliderDown(true);
    moveTo(event->position());
    event->accept();
}

void HueSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!isSliderDown())
        return QSlider::mouseMoveEvent(event);
    moveTo(event->position());
    event->accept();
}

void HueSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isSliderDown())
        return QSlider::mouseReleaseEvent(event);
    setSliderDown(false);
    event->accept();
}

}  // namespace kv::admin
