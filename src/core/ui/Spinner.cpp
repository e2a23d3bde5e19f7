#include "core/ui/Spinner.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kv::core {

namespace {
constexpr qreal kDegreesPerFrame = 6;
constexpr int kArcSpanDegrees = 270;

void paintArc(QPainter& p, const QRectF& box, qreal angle, const QColor& color)
{
    const qreal pen = std::max<qreal>(2.0, box.width() / 9.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = box.adjusted(pen, pen, -pen, -pen);
    p.drawArc(r, int(-angle * 16), kArcSpanDegrees * 16);
}
}  // namespace

Spinner::Spinner(int size, QWidget* parent) : QWidget(parent), m_size(size), m_color(palette().color(QPalette::Highlight))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = std::fmod(m_angle + kDegreesPerFrame, 360.0);
        update();
    });
}

void Spinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Spinner::setRunning(bool running)
{
    m_running = running;
    sync();
}

void Spinner::sync()
{
    if (m_running && isVisible())
        m_timer.start();
    else
        m_timer.stop();
}

void Spinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
}

void Spinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    sync();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintArc(p, rect(), m_angle, m_color);
}

QPixmap Spinner::frame(int size, qreal angle, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintArc(p, QRectF(0, 0, size, size), angle, color);
    return pm;
}

}  // namespace kv::core
