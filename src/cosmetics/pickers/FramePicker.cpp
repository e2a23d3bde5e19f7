/*
 * Fills a bottom sheet with a scrolling three-column grid, the none tile first and then one tile
 * per frame design. A tap answers with the tile's value at once. Both kinds go through the add
 * helper, so they share look, label and click handling and differ in their picture, which may be
 * missing.
 */
#include "cosmetics/pickers/FramePicker.h"

#include "cosmetics/FramedAvatar.h"
#include "cosmetics/pickers/PickerTile.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::cosmetics {

namespace {
QLabel* plainLabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}
}  // namespace

FramePicker::FramePicker(const core::RoyalFrameMap& frames, std::optional<QString> current, const core::Translator& t,
                         core::DiskImageCache* pictures, const QString& avatarUrl, QWidget* parent)
    : PickerSheet({0.70, 0.25, 0.95}, parent)
{
    setObjectName(QStringLiteral("FramePicker"));
    QLabel* title = plainLabel(t.tr("pick_your_frame"), this, true);
    title->setObjectName(QStringLiteral("pickerTitle"));
    body()->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = new QWidget(scroll);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(12);
    scroll->setWidget(grid);
    body()->addWidget(scroll, 1);

    const PickerTile::Look look{QColor(0xFF, 0xC1, 0x07), 2.5, QColor(0x9E, 0x9E, 0x9E), 1, false, 14};
    auto add = [&](const QString& value, bool selected, QWidget* picture, const QString& name) {
        auto* tile = new PickerTile(value, look, 0.85, grid);
        tile->setSelected(selected);
        if (picture) {
            // The none symbol is made without a parent; this hands the picture to the tile, which
            // deletes it along with its other children.
            picture->setParent(tile);
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            tile->column()->addWidget(picture, 1, Qt::AlignCenter);
        }
        QLabel* label = plainLabel(name, tile);
        label->setObjectName(QStringLiteral("tileName"));
        // Names wider than 100 px end in an ellipsis, and the tooltip keeps the full text.
        label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, 100));
        label->setToolTip(name);
        tile->column()->addWidget(label);
        // The count before the append is this tile's index: index 4 lands in row 1, column 1.
        const int i = int(m_tiles.size());
        layout->addWidget(tile, i / 3, i % 3);
        m_tiles.append(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, value] { answer(value); });
    };
    QLabel* none = plainLabel(QStringLiteral("⊘"), nullptr);
    QFont big = none->font();
    big.setPixelSize(34);
    none->setFont(big);
    add(QStringLiteral("__none__"), !current || current->isEmpty(), none, t.tr("no_frame"));
    for (const core::FrameDesign& design : frames.designs()) {
        // Without an image cache no avatar can be built, and the tile shows just its name.
        QWidget* picture = pictures ? new FramedAvatar(*pictures, avatarUrl, std::nullopt, 22, design, true, false)
                                    : nullptr;
        // An empty optional equals no slug, so with no current frame only the none tile is marked.
        add(design.slug(), current == design.slug(), picture,
            design.name().isEmpty() ? t.tr("no_frame") : design.name());
    }
    // rowCount() is the index just past the last row. That empty row takes the spare height and
    // keeps a short list of tiles at the top.
    layout->setRowStretch(layout->rowCount(), 1);
}

}  // namespace kv::cosmetics
