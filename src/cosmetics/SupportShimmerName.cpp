/*
 * Animates a band of light across a support member's name, with a still shield beside it. A
 * controller owned by the widget runs a value from 0 to 1 and back; each step stores it in m_t and
 * repaints the text area, where paint turns it into the position of a gradient. Hiding the widget
 * pauses the controller and showing it resumes it. Painting and measuring are static, so other
 * painters can draw the same row with a t of their own.
 */
#include "cosmetics/SupportShimmerName.h"

#include "core/ui/SoftShadow.h"
#include "core/ui/SupportBadgePainter.h"
#include "cosmetics/NameRow.h"
#include "cosmetics/OrnamentCache.h"
#include "cosmetics/SupportBadge.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

namespace {
constexpr QRgb kShadow = 0x99000B14;
constexpr double kLetterSpacing = 0.3;
}  // namespace

SupportShimmerName::SupportShimmerName(QString name, double fontSize, core::SupportAppearance appearance,
                                       QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_fontSize(std::max(1.0, fontSize)),
      m_appearance(std::move(appearance)), m_controller(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("supportShimmerName"));
    // The period as the record gives it (already within its limits), once, for the view's life.
    m_controller->setDuration(periodMs());
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setLoopCount(1);
    // Only the gradient depends on m_t, so a step repaints the text area and leaves the shield
    // alone.
    connect(m_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toDouble();
        update(movingRect());
    });
    // Forward, then back, without end.
    connect(m_controller, &QVariantAnimation::finished, this, [this] {
        // One run lasts a period, so there and back takes two. Turning round instead of starting
        // over keeps the band from jumping from one end to the other.
        m_controller->setDirection(m_controller->direction() == QAbstractAnimation::Forward
                                       ? QAbstractAnimation::Backward
                                       : QAbstractAnimation::Forward);
        m_controller->start();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_controller->start();
}

SupportShimmerName::~SupportShimmerName() { m_controller->stop(); }

int SupportShimmerName::periodMs() const
{
    return std::clamp(m_appearance.shimmerMs, core::SupportAppearance::kMinShimmerMs,
                      core::SupportAppearance::kMaxShimmerMs);
}

void SupportShimmerName::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    updateGeometry();
    update();
}

// Places the band by hand; while the controller runs, its next step overwrites the value.
void SupportShimmerName::setT(double t)
{
    m_t = std::clamp(t, 0.0, 1.0);
    update(movingRect());
}

QFont SupportShimmerName::nameFont(const QFont& base, double fontSize)
{
    QFont f = base;
    f.setPixelSize(std::max(1, int(std::lround(fontSize))));
    f.setWeight(QFont::ExtraBold);
    // The spacing belongs to the font, so measuring and drawing both include it.
    f.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    return f;
}

// At font size 15 the shield is 17.25 wide and 1.16 * 17.25 = 20.01 high.
QSizeF SupportShimmerName::badgeBox(double fontSize) { return SupportBadge::boxOf(1.15 * fontSize); }

QSize SupportShimmerName::sizeHint() const
{
    const QSizeF s = NameRow::naturalSize(m_name, nameFont(font(), m_fontSize), badgeBox(m_fontSize), gap(m_fontSize));
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

QSize SupportShimmerName::minimumSizeHint() const
{
    const QSizeF s = NameRow::naturalSize(QStringLiteral("…"), nameFont(font(), m_fontSize), badgeBox(m_fontSize),
                                          gap(m_fontSize));
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

// Lays the row out again with the font, box and gap that paint uses; if they differed, steps would
// repaint the wrong area.
QRect SupportShimmerName::movingRect() const
{
    const NameRow row = NameRow::of(m_name, nameFont(font(), m_fontSize), badgeBox(m_fontSize), gap(m_fontSize),
                                    QRectF(rect()), layoutDirection(), false);
    // Widened to whole pixels, then by one more on each side for the soft edges of the glyphs.
    return row.text.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// The gradient is as wide as the box and slides by one box width as t goes from 0 to 1. For a box
// from 0 to 100 it spans -50 to 50 at t = 0, 0 to 100 at 0.5 and 50 to 150 at 1. The full
// highlight, stops 0.46 to 0.5, thus lies at -4 to 0, then 46 to 50, then 96 to 100.
QLinearGradient SupportShimmerName::sweepGradient(const QRectF& box, const core::SupportAppearance& a, double t)
{
    const double v = 2 * t - 1;
    auto at = [&](double alignment) { return box.left() + (alignment + 1) / 2 * box.width(); };
    QLinearGradient g(QPointF(at(v - 1), box.center().y()), QPointF(at(v + 1), box.center().y()));
    // Without a gradient the band crosses a single flat colour. A list of one colour acts the same
    // way, and of a longer list only the two ends are used.
    const QList<QColor> pair = a.nameGradient && !a.nameGradient->isEmpty() ? *a.nameGradient
                                                                            : QList<QColor>{a.nameColor, a.nameColor};
    const QColor first = pair.first(), last = pair.last();
    g.setColorAt(0, first);
    g.setColorAt(0.28, first);
    g.setColorAt(0.46, a.shimmerColor);
    g.setColorAt(0.5, a.shimmerColor);
    g.setColorAt(0.62, last);
    g.setColorAt(1, last);
    // Padding carries the end colours on over the part of the box the shifted gradient doesn't
    // reach, such as 50 to 100 at t = 0.
    g.setSpread(QGradient::PadSpread);
    return g;
}

void SupportShimmerName::paint(QPainter& p, const QRectF& rect, const QString& name, double fontSize,
                               const core::SupportAppearance& appearance, double t, bool centred)
{
    const QFont font = nameFont(p.font(), fontSize);
    const NameRow row =
        NameRow::of(name, font, badgeBox(fontSize), gap(fontSize), rect, p.layoutDirection(), centred);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    OrnamentCache::draw(p, row.ornament, OrnamentCache::Kind::supportShield);
    if (!row.shown.isEmpty() && row.text.width() > 0) {
        p.setFont(font);
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        // The shadow: the glyphs' outline, blurred, one down.
        const QFontMetricsF fm(font);
        // Centres the line as AlignVCenter does below, so the shadow sits under its glyphs: a text
        // box 24 high with a line height of 20 and an ascent of 16 puts the baseline 2 + 16 = 18
        // below the top.
        const double baseline = row.text.top() + (row.text.height() - fm.height()) / 2 + fm.ascent();
        core::blurredText(p, QPointF(row.text.left(), baseline + 1.0), font, row.shown, QColor::fromRgba(kShadow),
                          core::sigmaOfBlur(2.5));
        // White text masked source-in by the gradient shows the gradient where the glyphs are:
        // the glyphs drawn with the gradient as their brush.
        p.setPen(QPen(QBrush(sweepGradient(row.text, appearance, std::clamp(t, 0.0, 1.0))), 1));
        p.drawText(row.text, flags, row.shown);
    }
    p.restore();
}

void SupportShimmerName::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    paint(p, QRectF(rect()), m_name, m_fontSize, m_appearance, m_t);
}

void SupportShimmerName::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor has already started the controller, so the first show usually finds it
    // running; only a paused one may be resumed.
    if (m_controller->state() == QAbstractAnimation::Paused)
        m_controller->resume();
}

void SupportShimmerName::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Pausing keeps the position and the direction, so the sweep goes on where it stopped, and a
    // hidden name costs no repaints.
    if (m_controller->state() == QAbstractAnimation::Running)
        m_controller->pause();
}

void SupportShimmerName::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new font changes what sizeHint returns, so the layout has to ask again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        updateGeometry();
}

}  // namespace kv::cosmetics
