/*
 * Shows one card as three layers: a soft shadow, a cached picture of the face or back, and the
 * mark and border on top. Setters ignore unchanged values, store the new one and ask for a
 * repaint. Selection also runs through m_decoration, which eases m_selection between 0 and 1;
 * shadow and gold border follow that number, not the flag alone. Only the middle layer is cached,
 * so selecting or marking a card never repaints its face.
 */
#include "games/cards/PlayingCardView.h"

#include "games/GamePalette.h"
#include "games/cards/PlayingCardPainters.h"
#include "games/cards/SoftShadow.h"
#include "games/hand/HandRules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace kv::games {

PlayingCardView::PlayingCardView(const QString& code, int width, QWidget* parent)
    : QWidget(parent), m_code(code), m_width(std::max(1, width))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    m_decoration.setDuration(kDecorationMs);
    m_decoration.setStartValue(0.0);
    m_decoration.setEndValue(0.0);
    connect(&m_decoration, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_selection = v.toReal();
        update();
    });
}

QSize PlayingCardView::sizeHint() const
{
    // The margin counts on both sides: a card 60 wide is 84 high and its widget 80 x 104.
    return {m_width + 2 * kShadowMargin, cardHeight() + 2 * kShadowMargin};
}

QRect PlayingCardView::cardRect() const
{
    return {kShadowMargin, kShadowMargin, m_width, cardHeight()};
}

void PlayingCardView::setCode(const QString& code)
{
    if (code == m_code)
        return;
    m_code = code;
    update();
}

void PlayingCardView::setCardWidth(int width)
{
    // Clamped before the comparison, so 0 and negative widths both mean 1 and repeating them
    // changes nothing.
    width = std::max(1, width);
    if (width == m_width)
        return;
    m_width = width;
    // Has to follow the assignment, because sizeHint() reads m_width.
    setFixedSize(sizeHint());
    update();
}

void PlayingCardView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    decorationChanged();
}

void PlayingCardView::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    decorationChanged();
}

void PlayingCardView::setFaceDown(bool faceDown)
{
    if (faceDown == m_faceDown)
        return;
    m_faceDown = faceDown;
    update();
}

void PlayingCardView::setPipScale(qreal pipScale)
{
    if (qFuzzyCompare(pipScale, m_pipScale))
        return;
    m_pipScale = pipScale;
    update();
}

void PlayingCardView::decorationChanged()
{
    m_decoration.stop();
    // Starts from the eased value reached so far, so a card deselected at 0.4 fades from 0.4 and
    // does not jump to full gold first.
    m_decoration.setStartValue(m_selection);
    m_decoration.setEndValue(m_selected ? 1.0 : 0.0);
    m_decoration.start();
    // A change of the mark alone leaves start and end equal, so valueChanged may not fire; this
    // call makes the mark appear or vanish.
    update();
}

void PlayingCardView::paintContent(QPainter& p, const QRectF& r, const QString& code, bool faceDown, qreal pipScale)
{
    // Tested first, so the code of a face-down card has no influence on what is painted.
    if (faceDown)
        paintCardBack(p, r);
    else if (cardIsJoker(code))
        paintJokerFace(p, r, code);
    else
        paintCardFace(p, r, code, pipScale);
}

QPixmap PlayingCardView::content(const QString& code, int width, bool faceDown, qreal pipScale, qreal devicePixelRatio)
{
    // Width and height are logical pixels: 60 wide at a ratio of 2 gives a 120 x 168 pixel picture
    // that still draws as 60 x 84. The ratio is part of the key, so screens of different density
    // do not share pictures.
    width = std::max(1, width);
    const int height = qRound(1.4 * width);
    // A face-down card ignores its code: all backs share one picture.
    const QString key = faceDown ? QStringLiteral("kv-card-back/%1/%2").arg(width).arg(devicePixelRatio)
                                 : QStringLiteral("kv-card/%1/%2/%3/%4").arg(code).arg(width).arg(pipScale).arg(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(QSize(width, height) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is put in the cache and returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        const qreal radius = 0.11 * width;
        clip.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
        p.setClipPath(clip);
        paintContent(p, QRectF(0, 0, width, height), code, faceDown, pipScale);
    }
    QPixmapCache::insert(key, pm);
    // Returns the local pixmap and does not look it up again, since QPixmapCache may refuse or
    // drop an entry at any time.
    return pm;
}

void PlayingCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Held as QRectF, whose right() and bottom() are the true edges; those of a QRect lie one
    // pixel further in.
    const QRectF card = cardRect();
    const qreal radius = 0.11 * m_width;
    const qreal s = m_selection;

    // Shadow: 30 % black, blur 4 when plain; 50 %, blur 8 when selected; offset (0, 2).
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(float(0.3 + 0.2 * s));
    // At full selection the blur reaches 8 px and the offset adds 2 at the bottom, which uses up
    // kShadowMargin exactly. A larger blur or offset needs a larger margin.
    SoftShadow::paint(p, card.translated(0, 2), radius, 4 + 4 * s, shadow);

    p.drawPixmap(card.topLeft(), content(m_code, m_width, m_faceDown, m_pipScale, devicePixelRatioF()));

    if (m_marked) {
        // The badge: the upper-right half of a 0.32 w square at the top right, clipped to the card.
        QPainterPath clip;
        clip.addRoundedRect(card, radius, radius);
        p.save();
        p.setClipPath(clip);
        const qreal b = 0.32 * m_width;
        QPainterPath badge;
        badge.moveTo(card.right() - b, card.top());
        badge.lineTo(card.right(), card.top());
        badge.lineTo(card.right(), card.top() + b);
        badge.closeSubpath();
        p.fillPath(badge, QColor::fromRgba(palette::green));
        p.restore();
    }

    // Border: gold when selected, else green when marked; eased in and out with the selection.
    QColor border;
    qreal width = 0;
    // The test on s keeps the border alive after deselection until the fade has ended.
    if (m_selected || s > 0.001) {
        border = QColor::fromRgba(palette::gold);
        border.setAlphaF(float(s));
        width = 2.2;
        if (m_marked && !m_selected) {
            // Fading out of the selection onto the mark's green.
            border = QColor::fromRgba(palette::green);
            width = 2.0;
        }
    } else if (m_marked) {
        border = QColor::fromRgba(palette::green);
        width = 2.0;
    }
    if (width > 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(border, width));
        // Inset by half the pen, so the stroke's outer side meets the card's edge: 1.1 px for the
        // 2.2 px border.
        p.drawRoundedRect(card.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    }
}

void PlayingCardView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the card, or released on the shadow margin, is no tap.
    if (event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

}  // namespace kv::games
