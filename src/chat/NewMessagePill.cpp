/*
 * Draws a rounded pill with an arrow and a count, and emits clicked() on a left release inside it.
 * setCount() builds the text and resizes the widget from sizeHint(). sizeHint() and paintEvent()
 * share the font and the padding constants, so a change to the layout in one has to be made in the
 * other too.
 */
#include "chat/NewMessagePill.h"

#include "chat/ChatGlyphs.h"
#include "chat/ChatLook.h"
#include "core/ui/SoftShadow.h"
#include "core/ui/Theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::chat {

namespace {
// Margin on each side of the pill, inside the widget, where the shadow can be drawn without being
// clipped.
constexpr int kShadowRoom = 4;
}

NewMessagePill::NewMessagePill(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newMessagesPill"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

QFont NewMessagePill::textFont() const
{
    QFont f = font();
    f.setPixelSize(ChatLook::kPillText);
    f.setWeight(QFont::DemiBold);
    return f;
}

void NewMessagePill::setCount(int count, const QString& label)
{
    m_count = count;
    m_text = QString::number(count) + QLatin1Char(' ') + label;
    setAccessibleName(m_text);
    resize(sizeHint());
    // A new count may leave the size unchanged, and then the resize alone would not repaint.
    update();
}

QSize NewMessagePill::sizeHint() const
{
    const QFontMetricsF fm(textFont());
    const double w = 2 * ChatLook::kPillPadH + ChatLook::kPillIcon + ChatLook::kPillGap + fm.horizontalAdvance(m_text);
    const double h = 2 * ChatLook::kPillPadV + std::max<double>(ChatLook::kPillIcon, fm.height());
    return QSize(int(std::ceil(w)) + 2 * kShadowRoom, int(std::ceil(h)) + 2 * kShadowRoom);
}

void NewMessagePill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Shifted up by 1: 3 px stay free above and 5 below, where the lowered shadow needs them.
    const QRectF body = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom - 1, -kShadowRoom, -kShadowRoom - 1);
    QPainterPath path;
    path.addRoundedRect(body, ChatLook::kPillRadius, ChatLook::kPillRadius);
    core::blurredFill(p, path.translated(0, 1.5), QColor(0, 0, 0, 70), 2.5);
    p.fillPath(path, QColor::fromRgba(core::Theme::kSeed));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layouts the icon sits at the right and the text starts at the left padding.
    const double iconX = rtl ? body.right() - ChatLook::kPillPadH - ChatLook::kPillIcon : body.left() + ChatLook::kPillPadH;
    ChatGlyphs::arrowDown(p, QRectF(iconX, body.center().y() - ChatLook::kPillIcon / 2.0, ChatLook::kPillIcon,
                                    ChatLook::kPillIcon),
                          Qt::white);
    p.setFont(textFont());
    p.setPen(Qt::white);
    const double tx = rtl ? body.left() + ChatLook::kPillPadH : iconX + ChatLook::kPillIcon + ChatLook::kPillGap;
    const double tw = body.width() - 2 * ChatLook::kPillPadH - ChatLook::kPillIcon - ChatLook::kPillGap;
    p.drawText(QRectF(tx, body.top(), tw, body.height()), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, m_text);
}

// Accepting the press keeps it from the parent and brings the matching release to this widget.
void NewMessagePill::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NewMessagePill::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

}  // namespace kv::chat
