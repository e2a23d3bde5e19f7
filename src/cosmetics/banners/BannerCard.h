#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace kv::cosmetics {

// The card the room's two banners share: rounded, gold-edged, a dark blue gradient and a
// soft shadow, 92 % of the window wide and at most 460.
struct BannerCard final {
    static constexpr double radius = 16;
    static constexpr double padding = 12;
    static constexpr int maxWidth = 460;

    [[nodiscard]] static int widthFor(int windowWidth);
    static void paint(QPainter& painter, const QRectF& card);
};

// Outside text laid out for painting as plain text: wrapped to the width, at most maxLines
// lines, the last one ending in an ellipsis when more would follow. Each paragraph keeps the
// direction of its own text.
class BannerParagraph final {
public:
    BannerParagraph(const QString& text, const QFont& font, double width, int maxLines, double lineHeight = 1.0);

    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    [[nodiscard]] bool elided() const { return m_elided; }
    void draw(QPainter& painter, const QPointF& topLeft, const QColor& color) const;

private:
    QFont m_font;
    double m_width = 0, m_lineStep = 0, m_height = 0;
    QStringList m_lines;
    bool m_rightToLeft = false;
    bool m_elided = false;
};

}  // namespace kv::cosmetics
