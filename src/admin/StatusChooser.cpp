/*
 * Builds the grid of status tiles and reports the one tapped. Each tile carries its value and
 * selected flag as dynamic properties, which the static readers fetch back, so no separate list of
 * tiles is kept. A click runs from the tile's lambda into choose(), which finds the enclosing
 * sheet by walking up the parents, closes it and then calls the callback.
 */
#include "admin/StatusChooser.h"

#include "admin/StatusPresets.h"
#include "core/ui/FlowLayout.h"
#include "core/ui/OverlaySheet.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// Property names shared by the code that writes them and by valueOf() and isSelected(); both sides
// must use the same constant.
const char* const kValue = "statusValue";
const char* const kSelected = "statusSelected";

QToolButton* makeTile(QWidget* parent, const QString& glyph, const QString& label, bool selected)
{
    auto* tile = new QToolButton(parent);
    tile->setObjectName(QStringLiteral("statusTile"));
    tile->setFixedWidth(StatusChooser::kTileWidth);
    tile->setAutoRaise(false);
    // The id selector matches the object name set above and keeps the border off the labels inside
    // the tile.
    tile->setStyleSheet(selected ? QStringLiteral("#statusTile{background: rgba(33,150,243,0.15); border: 2px solid #2196F3;"
                                                  " border-radius: 12px;}")
                                 : QStringLiteral("#statusTile{background: transparent; border: 1px solid #E0E0E0;"
                                                  " border-radius: 12px;}"));
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(6, 8, 6, 8);
    col->setSpacing(4);
    auto* emoji = new QLabel(glyph, tile);
    emoji->setObjectName(QStringLiteral("statusGlyph"));
    emoji->setTextFormat(Qt::PlainText);
    emoji->setAlignment(Qt::AlignCenter);
    QFont ef = emoji->font();
    ef.setPointSize(26);
    emoji->setFont(ef);
    auto* text = new QLabel(tile);
    text->setObjectName(QStringLiteral("statusLabel"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    QFont tf = text->font();
    tf.setPointSize(12);
    text->setFont(tf);
    // At most two lines, the rest cut with an ellipsis.
    const QFontMetrics fm(tf);
    // The column's left and right margins of 6 each are taken off: 92 - 12 leaves 80 for text.
    const int width = StatusChooser::kTileWidth - 12;
    QString shown = label;
    // Finds the longest prefix that fits by dropping one character at a time, then puts the elided
    // remainder on a second line. The cut goes by width alone and may fall inside a word. The full
    // label stays available as tooltip and accessible name.
    if (fm.horizontalAdvance(label) > width) {
        int cut = static_cast<int>(label.size());
        while (cut > 0 && fm.horizontalAdvance(label.left(cut)) > width)
            --cut;
        const QString first = label.left(cut);
        shown = first + QLatin1Char('\n') + fm.elidedText(label.mid(cut), Qt::ElideRight, width);
    }
    text->setText(shown);
    text->setToolTip(label);
    col->addWidget(emoji);
    col->addWidget(text);
    // A tool button computes its size hint from its own text and icon, not from a layout placed in
    // it, so the height is fixed from the column here.
    tile->setFixedHeight(col->sizeHint().height() + 4);
    tile->setAccessibleName(label);
    tile->setProperty(kSelected, selected);
    return tile;
}

}  // namespace

StatusChooser::StatusChooser(const core::Translator& t, const QString& current,
                             std::function<void(const QString&)> onChoose)
    : m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("statusChooser"));
    setLayoutDirection(t.textDirection());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(12);
    auto* title = new QLabel(t.tr("status_choose"), this);
    title->setObjectName(QStringLiteral("statusTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size:17px; font-weight:700;"));
    col->addWidget(title);
    auto* tiles = new QWidget(this);
    auto* flow = new core::FlowLayout(tiles, 8, 8);
    for (const StatusPreset& p : StatusPresets::choices()) {
        // Selection is an exact text match: an empty current status selects the first tile, and a
        // text outside the presets selects none.
        QToolButton* tile = makeTile(tiles, StatusPresets::glyphOf(p.emoji), t.tr(p.labelKey), p.emoji == current);
        tile->setProperty(kValue, p.emoji);
        const QString value = p.emoji;
        connect(tile, &QToolButton::clicked, this, [this, value] { choose(value); });
        flow->addWidget(tile);
    }
    col->addWidget(tiles);
    col->addSpacing(16);
}

core::OverlaySheet* StatusChooser::open(QWidget* context, const core::Translator& t, const QString& current,
                                        std::function<void(const QString&)> onChoose)
{
    return core::OverlaySheet::showOver(context, new StatusChooser(t, current, std::move(onChoose)),
                                        core::OverlaySheet::Placement::bottom);
}

QList<QToolButton*> StatusChooser::tiles() const
{
    // Searches by the object name that makeTile() gives; changing it there would leave this list
    // empty.
    return findChildren<QToolButton*>(QStringLiteral("statusTile"));
}

QString StatusChooser::valueOf(const QToolButton* tile) { return tile->property(kValue).toString(); }

bool StatusChooser::isSelected(const QToolButton* tile) { return tile->property(kSelected).toBool(); }

void StatusChooser::choose(const QString& value)
{
    if (!m_onChoose)
        return;
    // Moved to a local so the call at the end does not read a member after the sheet has been
    // closed.
    auto onChoose = std::move(m_onChoose);
    // The sheet goes first, then the status is set.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // Without an enclosing sheet the loop simply ends, and the callback still runs.
        if (auto* sheet = qobject_cast<core::OverlaySheet*>(w)) {
            sheet->closeSheet();
            break;
        }
    }
    onChoose(value);
}

}  // namespace kv::admin
