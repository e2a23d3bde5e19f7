/*
 * Draws the dice and runs its two movements, the roll and the pulse. setInputs() stores the new
 * state and starts a roll when the counter has changed; each tick then picks a random face and
 * arms the next one, until the last clears the face and the value shows. The pulse is a looping
 * animation that runs only while the dice is enabled and visible. Painting reads the results of
 * both through shownFace(), tilt() and m_pulse.
 */
#include "games/ludo/LudoDice.h"

#include "core/async/QtScheduler.h"
#include "games/ludo/LudoDiceFacePainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QtMath>

namespace kv::games {

namespace {
constexpr QRgb kGold = 0xFFF7DE8B;
constexpr QRgb kInk = 0xFF2A1B45;
constexpr double kRadius = 8.8;
constexpr double kTilt = 0.18;
constexpr int kMargin = 8;  // the pulse's swell and the shadow

// The fallback is one static object shared by the dice without a scheduler of their own. The
// widget keeps a reference, so a scheduler passed in must outlive it.
core::Scheduler& schedulerOr(core::Scheduler* given)
{
    static core::QtScheduler qtScheduler;
    return given ? *given : qtScheduler;
}

// A dice seen at an angle: two faces with pips, drawn where no value is known yet.
void paintPlainDice(QPainter& p, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(kInk);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    // Each face takes 70 % of the box, at opposite corners: in a box of 24 both are 16.8 wide. The
    // front one is filled with white and so hides the lines of the back one where they overlap.
    const QRectF back = box.adjusted(box.width() * 0.3, 0, 0, -box.height() * 0.3);
    const QRectF front = box.adjusted(0, box.height() * 0.3, -box.width() * 0.3, 0);
    p.drawRoundedRect(back, 3, 3);
    p.setBrush(Qt::white);
    p.drawRoundedRect(front, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double r = front.width() * 0.1;
    for (const QPointF& f : LudoDiceFacePainter::pips(5))
        p.drawEllipse(QPointF(front.left() + f.x() * front.width(), front.top() + f.y() * front.height()), r, r);
    p.restore();
}
}  // namespace

LudoDice::LudoDice(QWidget* parent, core::Scheduler* scheduler) : QWidget(parent), m_scheduler(schedulerOr(scheduler))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    m_pulseAnimation = new QVariantAnimation(this);
    m_pulseAnimation->setDuration(2 * kPulseMs);
    m_pulseAnimation->setStartValue(0.0);
    m_pulseAnimation->setKeyValueAt(0.5, 1.0);
    m_pulseAnimation->setEndValue(0.0);
    m_pulseAnimation->setLoopCount(-1);
    connect(m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_pulse = v.toDouble();
        update();
    });
}

LudoDice::~LudoDice() = default;

QSize LudoDice::sizeHint() const
{
    return {kSide + 2 * kMargin, kSide + 2 * kMargin};
}

void LudoDice::setInputs(std::optional<int> value, int rollCounter, bool enabled)
{
    // The old counter is kept aside because onInputsChanged() runs after the fields are
    // overwritten and needs it to notice a new roll.
    const int previous = m_rollCounter;
    const bool changed = value != m_value || rollCounter != m_rollCounter || enabled != m_enabled;
    m_value = value;
    m_rollCounter = rollCounter;
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    onInputsChanged(previous);
    updatePulse();
    if (changed)
        update();
}

void LudoDice::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

std::optional<int> LudoDice::shownFace() const
{
    return m_rollingFace ? m_rollingFace : m_value;
}

double LudoDice::tilt() const
{
    if (!m_rollingFace)
        return 0.0;
    // The sign flips with each tick, which makes the dice wobble: about 10 degrees one way on tick
    // 1 and the other way on tick 2.
    return m_ticks % 2 == 0 ? kTilt : -kTilt;
}

void LudoDice::onInputsChanged(int previousCounter)
{
    // Compares for a difference, not for growth, so a counter that falls back also starts a roll.
    // Without a value there is nothing to end on, and no roll starts.
    if (m_rollCounter == previousCounter || !m_value)
        return;
    // A new roll, also one arriving mid-spin, starts from the first tick.
    m_tickTimer.reset();
    m_ticks = 0;
    armTick();
}

// Arms a single tick; the spin goes on only because tick() calls this again.
void LudoDice::armTick()
{
    m_tickTimer = m_scheduler.after(std::chrono::milliseconds(kTickMs), [this] { tick(); });
}

// Ticks 1 to 6 show a random face and arm the next. Tick 7 clears the face, so the value returns 7
// * 60 = 420 ms after the roll began.
void LudoDice::tick()
{
    ++m_ticks;
    if (m_ticks <= kRollingTicks) {
        // The upper bound is exclusive, so this gives 1 to 6. The same face may come up twice in a
        // row.
        m_rollingFace = QRandomGenerator::global()->bounded(1, 7);
        armTick();
    } else {
        m_rollingFace.reset();
        m_tickTimer.reset();
    }
    update();
}

// Called after each change of inputs and on show and hide. Checking the state first keeps a
// running pulse from starting over when setInputs() comes again.
void LudoDice::updatePulse()
{
    const bool run = m_enabled && isVisible();
    if (run && m_pulseAnimation->state() != QAbstractAnimation::Running) {
        m_pulseAnimation->start();
    } else if (!run && m_pulseAnimation->state() == QAbstractAnimation::Running) {
        m_pulseAnimation->stop();
        // Stopping leaves the last animated value behind, so it is put back to rest by hand.
        m_pulse = 0.0;
    }
}

void LudoDice::showEvent(QShowEvent*)
{
    updatePulse();
}

void LudoDice::hideEvent(QHideEvent*)
{
    updatePulse();
}

void LudoDice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    // At full pulse the dice grows from 40 to 44. The shadow's lower edge, 24.5 below the centre,
    // then reaches about 27, within the 28 that the margin allows.
    if (m_enabled)
        p.scale(1 + 0.1 * m_pulse, 1 + 0.1 * m_pulse);
    p.rotate(qRadiansToDegrees(tilt()));
    const QRectF face(-kSide / 2.0, -kSide / 2.0, kSide, kSide);

    // Shadow: black at 40 %, two pixels down, softened over five.
    {
        const QRectF shadow = face.translated(0, 2).adjusted(-2.5, -2.5, 2.5, 2.5);
        // The shadow is 45 wide, so the radius is 27: full strength up to 18.9 from the centre,
        // then fading to nothing.
        QRadialGradient g(shadow.center(), shadow.width() / 2.0 * 1.2);
        g.setColorAt(0.7, QColor(0, 0, 0, 102));
        g.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(shadow, kRadius + 2.5, kRadius + 2.5);
    }

    const double border = m_enabled ? 2.6 : 1.6;
    p.setPen(QPen(QColor(m_enabled ? kGold : kInk), border));
    p.setBrush(Qt::white);
    // The pen straddles its path, so insetting by half the border keeps the outer edge on the face
    // at both widths.
    p.drawRoundedRect(face.adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);

    const std::optional<int> shown = shownFace();
    if (shown)
        LudoDiceFacePainter::paint(p, face, *shown);
    else
        paintPlainDice(p, QRectF(-12, -12, 24, 24));
}

void LudoDice::mouseReleaseEvent(QMouseEvent* event)
{
    // The position check ignores a press that is dragged off the widget before release. The margin
    // around the dice counts as part of it.
    if (m_enabled && m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}

}  // namespace kv::games
