/*
 * Drives a score chip from a single progress value that runs linearly from 0 to 1. Rise, opacity
 * and scale are pure functions of that progress, evaluated afresh at each repaint, so the three
 * stay in step. The first show starts the run, and its natural end hands control to the callback.
 */
#include "games/animations/FloatingScoreLabel.h"

#include "games/GamePalette.h"
#include "games/animations/GameCurves.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kv::games {

namespace {
QFont labelFont()
{
    QFont f;
    f.setPixelSize(18);
    f.setWeight(QFont::Black);
    return f;
}
}  // namespace

FloatingScoreLabel::FloatingScoreLabel(int value, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_value(value), m_onDone(std::move(onDone))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    m_animation.setDuration(kDurationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toReal();
        update();
    });
    connect(&m_animation, &QAbstractAnimation::finished, this, [this] {
        // The member is emptied before the call, so a second finish finds nothing to run.
        if (auto done = std::exchange(m_onDone, nullptr))
            done();
    });
}

FloatingScoreLabel::~FloatingScoreLabel()
{
    m_onDone = nullptr;
    m_animation.disconnect(this);
    m_animation.stop();
}

QString FloatingScoreLabel::text() const
{
    return m_value >= 0 ? QStringLiteral("+%1").arg(m_value) : QString::number(m_value);
}

QColor FloatingScoreLabel::color() const
{
    // Zero counts with the positive values: it reads "+0" and is red.
    return QColor::fromRgba(m_value < 0 ? palette::green : palette::red);
}

qreal FloatingScoreLabel::riseAt(qreal t)
{
    return kRise * curves::easeOut().valueForProgress(std::clamp<qreal>(t, 0, 1));
}

qreal FloatingScoreLabel::opacityAt(qreal t)
{
    // Opaque for the first 70 %, then linear: t = 0.85 gives 0.5.
    return t <= 0.7 ? 1.0 : std::clamp<qreal>(1 - (t - 0.7) / 0.3, 0, 1);
}

qreal FloatingScoreLabel::scaleAt(qreal t)
{
    // Growth takes the first 40 % of the run, from 0.7 to 1.1 with the overshoot between; later t
    // is held at the end of the curve.
    return 0.7 + 0.4 * curves::backOut().valueForProgress(std::min<qreal>(std::max<qreal>(t, 0), 0.4) / 0.4);
}

QSize FloatingScoreLabel::chipSize() const
{
    const QFontMetrics m(labelFont());
    return {m.horizontalAdvance(text()) + 20, m.height() + 6};
}

QSize FloatingScoreLabel::sizeHint() const
{
    // Room for the largest scale (about 1.14 at the overshoot) and the rise.
    const QSize chip = chipSize();
    return {int(chip.width() * 1.2) + 4, int(chip.height() * 1.2) + kRise + 4};
}

void FloatingScoreLabel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing the label again does not replay the pop-up.
    if (!m_started) {
        m_started = true;
        m_animation.start();
    }
}

void FloatingScoreLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF chip = chipSize();
    const qreal scale = scaleAt(m_t);
    // The 0.6 is half the chip at scale 1.2, so the lower edge stays inside. A chip 30 high gives
    // a widget of 74 and a rest centre at 54, which the full rise brings to 20.
    const QPointF rest(width() / 2.0, height() - 2 - chip.height() * 0.6);
    p.setOpacity(opacityAt(m_t));
    // The move comes before the scale, so the rise stays in unscaled pixels.
    p.translate(rest.x(), rest.y() - riseAt(m_t));
    p.scale(scale, scale);
    const QRectF box(-chip.width() / 2, -chip.height() / 2, chip.width(), chip.height());
    const QColor c = color();
    p.setBrush(QColor(0, 0, 0, qRound(0.62 * 255)));
    p.setPen(QPen(c, 1.5));
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    p.setPen(c);
    p.setFont(labelFont());
    p.drawText(box, Qt::AlignCenter, text());
}

}  // namespace kv::games
