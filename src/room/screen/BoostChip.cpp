/*
 * Draws a small countdown badge that holds no timer, so its owner has to call setRemaining again
 * with a fresh now to move the text on; that call also sizes, shows or hides the badge.
 */
#include "room/screen/BoostChip.h"

#include <QPainter>

namespace kv::room {

BoostChip::BoostChip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("boostChip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QString BoostChip::formatLeft(qint64 leftMs)
{
    // Parts of a second are cut, not rounded: 900 ms reads 00:00, and 125900 ms gives s = 125 and
    // 02:05. A negative time counts as zero.
    const qint64 s = std::max<qint64>(0, leftMs / 1000);
    return QStringLiteral("%1:%2").arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void BoostChip::setRemaining(std::optional<qint64> untilMs, qint64 nowMs)
{
    if (!untilMs || *untilMs <= nowMs) {
        hide();
        return;
    }
    m_text = QStringLiteral("🚀 ") + formatLeft(*untilMs - nowMs);
    resize(sizeHint());
    show();
    raise();
    update();
}

QSize BoostChip::sizeHint() const
{
    QFont f = font();
    // The font has to match the one in paintEvent, or the measured size no longer fits the drawn
    // text.
    f.setPointSize(14);
    f.setBold(true);
    return {QFontMetrics(f).horizontalAdvance(m_text) + 28, QFontMetrics(f).height() + 12};
}

void BoostChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 14, 14);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -2), 14, 14);
    QFont f = font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(rect().adjusted(0, 0, 0, -2), Qt::AlignCenter, m_text);
}

}  // namespace kv::room
