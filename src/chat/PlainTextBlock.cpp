/*
 * Splits text at newlines and gives each paragraph its own QTextLayout, stacked from top to
 * bottom. layout() does the work and stores the paragraphs and the size; paint(), shownText() and
 * lineCount() only read that result, so they yield nothing until it has run. When the line limit
 * falls inside the text, the last paragraph also carries a separate one-line layout that replaces
 * its final line.
 */
#include "chat/PlainTextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace kv::chat {

struct PlainTextBlock::Paragraph {
    QTextLayout layout;
    // Lines to show, the cut one included. With a cut, the main layout still holds the uncut form
    // of that last line, so readers take lines - 1 from it and the final one from cut.
    int lines = 0;
    // The cut last line, when the block ends inside this paragraph.
    std::unique_ptr<QTextLayout> cut;
    // Offset from the top of the block; line positions inside the layouts are relative to it.
    double top = 0;
};

namespace {

QTextOption optionFor(const QString& text, PlainTextBlock::Align align)
{
    QTextOption o;
    o.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    o.setAlignment(align == PlainTextBlock::Align::centre ? Qt::AlignHCenter : Qt::AlignLeading);
    // Breaks between words where possible, but inside a word that is wider than the line.
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

}  // namespace

PlainTextBlock::PlainTextBlock(QString text, QFont font, int maxLines, Align align)
    : m_text(std::move(text)), m_font(std::move(font)), m_maxLines(maxLines), m_align(align)
{
}

// Defaulted here and not in the header because destroying the paragraphs needs the complete
// Paragraph type.
PlainTextBlock::PlainTextBlock() = default;
PlainTextBlock::~PlainTextBlock() = default;
PlainTextBlock::PlainTextBlock(PlainTextBlock&&) noexcept = default;
PlainTextBlock& PlainTextBlock::operator=(PlainTextBlock&&) noexcept = default;

// Measures each paragraph unwrapped and takes the widest, so it needs no earlier layout().
double PlainTextBlock::naturalWidth() const
{
    const QFontMetricsF fm(m_font);
    double w = 0;
    for (const QString& para : m_text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(para));
    // A little slack: the layout's own measure can come out a hair wider than the metrics'.
    return std::ceil(w) + 2;
}

QSizeF PlainTextBlock::layout(double width)
{
    width = std::max(1.0, width);
    // m_width starts at -1 and widths are raised to at least 1, so the first call never stops
    // here.
    if (width == m_width)
        return m_size;
    m_width = width;
    m_paragraphs.clear();
    if (m_text.isEmpty()) {
        m_size = {};
        return m_size;
    }
    const QFontMetricsF fm(m_font);
    double y = 0, widest = 0;
    int total = 0;
    const QStringList paras = m_text.split(QLatin1Char('\n'));
    for (int pi = 0; pi < paras.size(); ++pi) {
        if (m_maxLines > 0 && total >= m_maxLines)
            break;
        auto para = std::make_unique<Paragraph>();
        para->top = y;
        para->layout.setText(paras.at(pi));
        para->layout.setFont(m_font);
        para->layout.setTextOption(optionFor(paras.at(pi), m_align));
        para->layout.beginLayout();
        double py = 0;
        bool cut = false;
        for (;;) {
            QTextLine line = para->layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, py));
            ++total;
            const bool last = m_maxLines > 0 && total == m_maxLines;
            // True when this paragraph has text after the line or another paragraph follows. Text
            // that ends exactly at the limit is therefore left uncut.
            const bool more = line.textStart() + line.textLength() < paras.at(pi).size() || pi + 1 < paras.size();
            if (last && more) {
                // The rest of the block, cut to one line.
                QString rest = paras.at(pi).mid(line.textStart());
                // Later paragraphs join with spaces: with a limit of 2, "a\nb\nc" reaches its
                // second line at "b", and the rest becomes "b c" before it is elided to the width.
                for (int k = pi + 1; k < paras.size(); ++k)
                    rest += QLatin1Char(' ') + paras.at(k);
                rest = fm.elidedText(rest, Qt::ElideRight, width);
                para->cut = std::make_unique<QTextLayout>(rest, m_font);
                // The direction comes from the original paragraph, not from the joined text, so
                // the cut line runs the same way as the lines above it.
                para->cut->setTextOption(optionFor(paras.at(pi), m_align));
                para->cut->beginLayout();
                QTextLine c = para->cut->createLine();
                c.setLineWidth(width);
                // Takes the place of the line it replaces, so paint() can use one offset for both
                // layouts.
                c.setPosition(QPointF(0, py));
                para->cut->endLayout();
                widest = std::max(widest, c.naturalTextWidth());
                py += c.height();
                cut = true;
                para->lines++;
                break;
            }
            widest = std::max(widest, line.naturalTextWidth());
            py += line.height();
            para->lines++;
            if (last)
                break;
        }
        para->layout.endLayout();
        y += py;
        m_paragraphs.push_back(std::move(para));
        if (cut)
            break;
    }
    // Shrinks to the widest line but never exceeds the given width: at width 200, a widest line of
    // 143.2 gives 144.
    m_size = QSizeF(std::min(width, std::ceil(widest)), std::ceil(y));
    return m_size;
}

void PlainTextBlock::paint(QPainter& p, QPointF topLeft, const QColor& colour) const
{
    p.save();
    p.setPen(colour);
    p.setFont(m_font);
    for (const auto& para : m_paragraphs) {
        const QPointF at = topLeft + QPointF(0, para->top);
        const int whole = para->cut ? para->lines - 1 : para->lines;
        for (int i = 0; i < whole; ++i)
            para->layout.lineAt(i).draw(&p, at);
        if (para->cut)
            para->cut->lineAt(0).draw(&p, at);
    }
    p.restore();
}

// Lines wrapped within a paragraph are joined without a break, so a newline here marks only a
// paragraph boundary.
QString PlainTextBlock::shownText() const
{
    QStringList out;
    for (const auto& para : m_paragraphs) {
        const QString t = para->layout.text();
        const int whole = para->cut ? para->lines - 1 : para->lines;
        QString shown;
        for (int i = 0; i < whole; ++i) {
            const QTextLine l = para->layout.lineAt(i);
            shown += t.mid(l.textStart(), l.textLength());
        }
        if (para->cut)
            shown += para->cut->text();
        out << shown;
    }
    return out.join(QLatin1Char('\n'));
}

int PlainTextBlock::lineCount() const
{
    int n = 0;
    for (const auto& para : m_paragraphs)
        n += para->lines;
    return n;
}

}  // namespace kv::chat
