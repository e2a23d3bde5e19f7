/*
 * Fills a bottom sheet with a scrolling two-column grid, one tile per royal style preset. A tap
 * answers with that style's key at once; there is no separate save step. Each tile paints its
 * background through paintCardTile(), which builds the card from the style's colours and pattern,
 * and the name lies over it as a child label.
 */
#include "cosmetics/pickers/CardDesignPicker.h"

#include "cosmetics/RoyalPatternPainter.h"
#include "cosmetics/RoyalStyle.h"
#include "cosmetics/pickers/PickerTile.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::cosmetics {

namespace {
QLinearGradient diagonal(const QRectF& r, const QList<QColor>& colours)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    // Spaces the colours evenly: three land at 0, 0.5 and 1. A single colour goes to 0, where the
    // division would otherwise be by zero.
    for (int i = 0; i < colours.size(); ++i)
        g.setColorAt(colours.size() == 1 ? 0 : qreal(i) / (colours.size() - 1), colours.at(i));
    return g;
}

void paintCardTile(QPainter& p, const QRectF& box, const RoyalStyle& s)
{
    // Each layer covers the ones before it, so the order matters: background, glow, pattern,
    // shimmer, then the medallion on top.
    p.fillRect(box, diagonal(box, s.background));
    QRadialGradient glow(box.center(), box.width() * 0.7);
    glow.setColorAt(0, s.glowA);
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(box, glow);
    RoyalPatternPainter{s.pattern, s.patternColors, RoyalPatternPainter::kPicker}.paint(p, box);
    QLinearGradient shimmer(box.topLeft(), box.bottomRight());
    // Transparent up to 0.35 and again from 0.65, so the shimmer is a diagonal band across the
    // middle with its peak at 0.5.
    shimmer.setColorAt(0.35, Qt::transparent);
    shimmer.setColorAt(0.5, s.shimmer);
    shimmer.setColorAt(0.65, Qt::transparent);
    p.fillRect(box, shimmer);
    const QRectF medallion(box.left() + 12, box.top() + 12, 30, 30);
    QLinearGradient m(medallion.topLeft(), medallion.topRight());
    m.setColorAt(0, s.medallion.value(0));
    m.setColorAt(1, s.medallion.value(1));
    p.setBrush(m);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawEllipse(medallion);
}
}  // namespace

CardDesignPicker::CardDesignPicker(std::optional<QString> current, const core::Translator& t, QWidget* parent)
    : PickerSheet({0.75, 0.25, 0.95}, parent)
{
    setObjectName(QStringLiteral("CardDesignPicker"));
    auto* title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setText(t.tr("pick_your_card"));
    title->setObjectName(QStringLiteral("pickerTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    body()->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = new QWidget(scroll);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(12);
    scroll->setWidget(grid);
    body()->addWidget(scroll, 1);

    // An empty string counts as no choice. A key that matches no preset leaves every tile
    // unselected.
    const QString selectedKey = current && !current->isEmpty() ? *current : QStringLiteral("royal-noir");
    for (const RoyalStyle& s : royalStylePresets()) {
        QColor accent = s.accent.value(0);
        accent.setAlphaF(0.7f);
        auto* tile = new PickerTile(s.key, {QColor(0xFF, 0xC1, 0x07), 3, accent, 1.5, true, 16}, 1.35, grid);
        tile->setSelected(s.key == selectedKey);
        // The paint callback keeps this pointer, so the preset list must stay alive and unmoved
        // for as long as the tiles can paint.
        const RoyalStyle* style = &s;
        tile->background = [style](QPainter& p, const QRectF& box) { paintCardTile(p, box, *style); };
        auto* label = new QLabel(tile);
        label->setObjectName(QStringLiteral("tileName"));
        label->setTextFormat(Qt::PlainText);
        label->setText(t.cardLabel(s.key, s.title));
        label->setWordWrap(true);
        // Room for two lines of text: a line spacing of 16 px gives 34 px.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tile->column()->addStretch(1);
        tile->column()->addWidget(label);
        // Taken before the append, so it is this tile's index: 0 and 1 fill the first row, 2
        // starts the second.
        const int i = int(m_tiles.size());
        layout->addWidget(tile, i / 2, i % 2);
        m_tiles.append(tile);
        const QString key = s.key;
        connect(tile, &QAbstractButton::clicked, this, [this, key] { answer(key); });
    }
}

}  // namespace kv::cosmetics
