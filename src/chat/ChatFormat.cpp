/*
 * Turns raw values into what a chat line shows: time text, name gap, thumbnail box, swipe offset
 * and easing curve, with no state kept between calls.
 */
#include "chat/ChatFormat.h"

#include "chat/ChatLook.h"
#include "core/feeds/FrameDesign.h"
#include "cosmetics/FramedAvatarSizes.h"

#include <QDateTime>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace kv::chat {

QString formatChatTime(qint64 tsMs)
{
    const QTime t = QDateTime::fromMSecsSinceEpoch(tsMs).toLocalTime().time();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

double chatNameGap(const core::FrameDesign* frame) { return cosmetics::bubbleNameInset(frame); }

QSizeF chatImageBox(double width, double height)
{
    const double w = ChatLook::kThumbWidth;
    // The negated comparisons also catch NaN, which would pass a plain test for zero or less.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return {w, w};
    const double aspect = width / height;
    const double h = w / aspect;
    // 400 by 300 gives 110 by 82.5; 300 by 600 would be 220 high, so it becomes 65 by 130.
    if (h > ChatLook::kThumbMaxHeight)
        return {aspect * ChatLook::kThumbMaxHeight, ChatLook::kThumbMaxHeight};
    return {w, h};
}

double swipeShownOffset(double d)
{
    if (!(d > 0))
        return 0;
    // A drag of 56 shows 28 and one of 168 shows 42, so each further pixel moves the line less.
    return (1 - 1 / (d / ChatLook::kSwipeBand + 1)) * ChatLook::kSwipeBand;
}

QEasingCurve chatEaseOut()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(ChatLook::kEaseX1, ChatLook::kEaseY1), QPointF(ChatLook::kEaseX2, ChatLook::kEaseY2),
                            QPointF(1, 1));
    return c;
}

}  // namespace kv::chat
