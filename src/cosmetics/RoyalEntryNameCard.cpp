/*
 * Carries a royal card across the bottom of its parent. The animation's value is the elapsed time,
 * which setElapsed() turns into an opacity and, through place(), a position. A resize places the
 * card again for the last time set, so it keeps its point in the motion. Until start() is called
 * the card waits at time 0, fully transparent.
 */
#include "cosmetics/RoyalEntryNameCard.h"

#include "cosmetics/RoyalCard.h"
#include "cosmetics/RoyalCardTiming.h"

#include <QEvent>

#include <cmath>

namespace kv::cosmetics {

RoyalEntryNameCard::RoyalEntryNameCard(Params params, QWidget* parent)
    : QWidget(parent), m_duration(RoyalCardTiming::duration(params.entryMs))
{
    setObjectName(QStringLiteral("RoyalEntryNameCard"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_card = new RoyalCard(params.name, params.cardDesign.value_or(QString()), this);
    // Value and duration cover the same range and the default easing is linear, so the value is
    // the elapsed milliseconds.
    m_motion.setStartValue(0);
    m_motion.setEndValue(int(m_duration.count()));
    m_motion.setDuration(int(m_duration.count()));
    connect(&m_motion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setElapsed(std::chrono::milliseconds(v.toInt())); });
    setElapsed(std::chrono::milliseconds(0));
    if (parent)
        setGeometry(parent->rect());
}

RoyalEntryNameCard::~RoyalEntryNameCard()
{
    m_motion.stop();
}

void RoyalEntryNameCard::start()
{
    // A finished run is Stopped too, but its current time is then the duration, so it can't be
    // started again.
    if (m_motion.state() == QAbstractAnimation::Stopped && m_motion.currentTime() == 0)
        m_motion.start();
}

void RoyalEntryNameCard::setElapsed(std::chrono::milliseconds t)
{
    m_elapsed = t;
    m_card->setOpacity(RoyalCardTiming::fade(t, m_duration));
    place();
}

void RoyalEntryNameCard::place()
{
    const int h = m_card->sizeHint().height();
    const int boxWidth = std::max(0, width() - 2 * kSidePadding);
    const int shift = int(std::lround(RoyalCardTiming::slide(m_elapsed, m_duration) * boxWidth));
    const int m = RoyalCard::kShadowMargin;
    // The card's widget is larger than its visible box by the shadow margin. At rest in a parent
    // 400 wide it starts at -24 and is 448 wide, which puts the box from 12 to 388, its bottom
    // edge 26 above the parent's.
    m_card->setGeometry(kSidePadding - m + shift, height() - kBottomPadding - h + m, boxWidth + 2 * m, h);
}

void RoyalEntryNameCard::resizeEvent(QResizeEvent*)
{
    place();
}

bool RoyalEntryNameCard::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::event(event);
}

}  // namespace kv::cosmetics
