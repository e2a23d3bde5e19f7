#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace kv::chat {

// Outside text laid out as plain text (never markup): each paragraph takes its reading
// direction from its own first strong letter, lines wrap at the width, and past maxLines the
// last line ends in "…". Laid out once per width.
class PlainTextBlock final {
public:
    enum class Align { leading, centre };

    PlainTextBlock();
    PlainTextBlock(QString text, QFont font, int maxLines = 0, Align align = Align::leading);
    ~PlainTextBlock();
    PlainTextBlock(PlainTextBlock&&) noexcept;
    PlainTextBlock& operator=(PlainTextBlock&&) noexcept;

    // The size at this width; the widest line when it needs less.
    QSizeF layout(double width);
    [[nodiscard]] double naturalWidth() const;
    [[nodiscard]] QSizeF size() const { return m_size; }
    // Draws at the top-left corner with the colour; the lines keep the width of the last layout.
    void paint(QPainter& p, QPointF topLeft, const QColor& colour) const;
    [[nodiscard]] const QString& text() const { return m_text; }
    // What the lines show, joined by "\n" (the cut one with its "…").
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

private:
    struct Paragraph;
    QString m_text;
    QFont m_font;
    int m_maxLines = 0;
    Align m_align = Align::leading;
    double m_width = -1;
    QSizeF m_size;
    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
};

}  // namespace kv::chat
