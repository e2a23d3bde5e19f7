/*
 * Turns one row of the model into a drawn card and tells the view how tall that row must be.
 * Sizing and painting both measure the end part with endWidth and wrap the text with layLine, so
 * they have to subtract the same margins and gaps, or the text would wrap into more lines than the
 * height allows for. No layout is kept between calls; each call builds its own.
 */
#include "admin/LogCardDelegate.h"

#include "admin/LogCardModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace kv::admin {

namespace {

constexpr int kMargin = 6;  // between cards
const QColor kMuted(0x6B, 0x72, 0x80);

QFont lineFont(const QFont& base, const CardLine& line)
{
    QFont f = base;
    f.setPointSizeF(line.pointSize);
    return f;
}

// One line as a laid-out paragraph of its spans.
struct LaidLine {
    // QTextLayout can't be copied or moved, so the pointer is what lets layLine return this struct
    // by value.
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// Joins the spans into one string and styles each by its range, so a line wraps as a single
// paragraph even where a word crosses two spans. The height returned is the sum of the wrapped
// lines at the given width.
LaidLine layLine(const CardLine& line, const QFont& base, qreal width, Qt::LayoutDirection dir, const QColor& text)
{
    LaidLine out;
    out.layout = std::make_unique<QTextLayout>(line.text(), lineFont(base, line));
    QTextOption opt;
    opt.setTextDirection(dir);
    opt.setAlignment(Qt::AlignLeading);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout->setTextOption(opt);
    QList<QTextLayout::FormatRange> formats;
    int at = 0;
    // Ranges count UTF-16 units, as QString::size() does, and must follow the order in which
    // text() joins the spans: "Ali" and " left" give 0 to 3 and 3 to 8.
    for (const CardSpan& s : line.spans) {
        QTextLayout::FormatRange r;
        r.start = at;
        r.length = int(s.text.size());
        r.format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        // The most specific colour wins: the span's, then the line's, then grey for a muted line,
        // then the caller's text colour.
        QColor c = s.color ? *s.color : (line.color ? *line.color : (line.muted ? kMuted : text));
        r.format.setForeground(c);
        formats << r;
        at += r.length;
    }
    out.layout->setFormats(formats);
    out.layout->beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine l = out.layout->createLine();
        if (!l.isValid())
            break;
        // The width comes first, because it decides how much text the line takes and so its
        // height.
        l.setLineWidth(width);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    out.layout->endLayout();
    out.height = y;
    return out;
}

// Width kept free at the card's end, 0 when nothing stands there. A button wins over a trailing
// mark, the same choice paint makes.
int endWidth(const LogCard& card, const QFont& font)
{
    const QFontMetrics fm(font);
    if (!card.button.isEmpty())
        return fm.horizontalAdvance(card.button) + 28;
    if (!card.trailing.isEmpty())
        return fm.horizontalAdvance(card.trailing) + 8;
    return 0;
}

}  // namespace

LogCardDelegate::LogCardDelegate(const LogCardModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

// Takes the whole row rectangle, not the card's inner box, and applies the margins itself. Called
// with the row and font that paint uses, it gives exactly the box where the text is drawn.
QRect LogCardDelegate::buttonRect(const LogCard& card, const QRect& row, Qt::LayoutDirection direction,
                                  const QFont& font)
{
    if (card.button.isEmpty())
        return {};
    const int w = endWidth(card, font);
    const QRect inner = row.adjusted(kMargin + kPad, kMargin, -kMargin - kPad, -kMargin);
    const int h = 30;
    const int y = inner.center().y() - h / 2;
    // QRect::right() is the last pixel inside, hence the + 1: in a row 360 wide starting at 0,
    // inner.right() is 341, so a 68 wide button covers 274 to 341.
    return direction == Qt::RightToLeft ? QRect(inner.left(), y, w, h) : QRect(inner.right() - w + 1, y, w, h);
}

QSize LogCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LogCard* card = m_model.card(index.row());
    if (!card)
        return {};
    const int width = std::max(200, option.rect.width() > 0 ? option.rect.width() : 360);
    // Mirrors textWidth in paint. A 360 wide row leaves 360 - 12 - 24 - 24 - 12 = 288 for text; an
    // end part of 68 takes another 80 and leaves 208.
    const qreal textWidth =
        width - 2 * kMargin - 2 * kPad - kLeading - kGap - (endWidth(*card, option.font) ? endWidth(*card, option.font) + kGap : 0);
    qreal h = 0;
    // The colour passed here has no effect on the height.
    for (const CardLine& line : card->lines)
        h += layLine(line, option.font, std::max<qreal>(40, textWidth), option.direction, Qt::black).height + 2;
    // At least 30 of content, which is the button's height: a single line of 18 counts as 20, is
    // raised to 30, and the row becomes 30 + 24 + 12 = 66.
    return QSize(width, int(std::max<qreal>(h, 30)) + 2 * kPad + 2 * kMargin);
}

void LogCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LogCard* card = m_model.card(index.row());
    if (!card)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect box = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    p->fillPath(path, option.palette.base());
    p->setPen(QColor(0, 0, 0, 24));
    p->drawPath(path);

    const QRect inner = box.adjusted(kPad, kPad, -kPad, -kPad);
    const QRect lead = rtl ? QRect(inner.right() - kLeading + 1, inner.top(), kLeading, kLeading)
                           : QRect(inner.left(), inner.top(), kLeading, kLeading);
    QFont leadFont = option.font;
    leadFont.setPointSizeF(14);
    p->setFont(leadFont);
    p->setPen(card->leadingColor);
    p->drawText(lead, Qt::AlignCenter, card->leading);

    const int end = endWidth(*card, option.font);
    const int textWidth = inner.width() - kLeading - kGap - (end ? end + kGap : 0);
    // In right to left the end part sits on the left, so the text starts after it instead of after
    // the icon.
    const int textLeft = rtl ? inner.left() + (end ? end + kGap : 0) : inner.left() + kLeading + kGap;
    qreal y = inner.top();
    const QColor text = option.palette.text().color();
    for (const CardLine& line : card->lines) {
        LaidLine laid = layLine(line, option.font, std::max(40, textWidth), option.direction, text);
        laid.layout->draw(p, QPointF(textLeft, y));
        y += laid.height + 2;
    }

    if (!card->button.isEmpty()) {
        const QRect b = buttonRect(*card, option.rect, option.direction, option.font);
        p->setPen(card->buttonColor);
        p->setFont(option.font);
        p->drawText(b, Qt::AlignCenter, card->button);
    } else if (!card->trailing.isEmpty()) {
        const QRect t = rtl ? QRect(inner.left(), inner.top(), end, inner.height())
                            : QRect(inner.right() - end + 1, inner.top(), end, inner.height());
        p->setPen(card->trailingColor);
        p->setFont(option.font);
        p->drawText(t, Qt::AlignCenter, card->trailing);
    }
    p->restore();
}

}  // namespace kv::admin
