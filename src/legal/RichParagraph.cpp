/*
 * Draws one paragraph through a text document that is filled once, in the constructor. Measuring
 * and painting share that document, and each sets the wrap width it needs before using it. A
 * change of layout direction updates the text option and asks for a new layout.
 */
#include "legal/RichParagraph.h"

#include "legal/LegalMarkup.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace kv::legal {

RichParagraph::RichParagraph(const QString& text, QColor base, std::optional<QColor> bold, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_doc.setDocumentMargin(0);
    QFont font = this->font();
    font.setPointSizeF(14.5);
    m_doc.setDefaultFont(font);

    QTextCursor cursor(&m_doc);
    QTextBlockFormat block;
    block.setLineHeight(180, QTextBlockFormat::ProportionalHeight);
    block.setAlignment(Qt::AlignLeading);
    cursor.setBlockFormat(block);

    QTextCharFormat plain;
    plain.setForeground(base);
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::ExtraBold);
    // Without a bold colour, bold runs differ from the rest by weight alone.
    strong.setForeground(bold.value_or(base));
    for (const TextRun& run : boldRuns(text))
        cursor.insertText(run.text, run.bold ? strong : plain);
    applyDirection();
}

void RichParagraph::applyDirection()
{
    QTextOption option = m_doc.defaultTextOption();
    option.setTextDirection(layoutDirection());
    // Breaks inside a word when it is wider than the line, so long words are not cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc.setDefaultTextOption(option);
}

int RichParagraph::heightForWidth(int width) const
{
    // Leaves the document at the asked width, which is why paintEvent() sets the real one again.
    m_doc.setTextWidth(width);
    return int(std::ceil(m_doc.size().height()));
}

QSize RichParagraph::sizeHint() const
{
    // With no width yet, the height is worked out for 320 pixels.
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

QSize RichParagraph::minimumSizeHint() const { return {40, heightForWidth(qMax(width(), 40))}; }

void RichParagraph::resizeEvent(QResizeEvent* event)
{
    m_doc.setTextWidth(width());
    QWidget::resizeEvent(event);
}

void RichParagraph::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        applyDirection();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void RichParagraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_doc.setTextWidth(width());
    m_doc.drawContents(&p, rect());
}

}  // namespace kv::legal
