/*
 * Builds the whole emoji grid once, in the constructor, with one button per entry of emojiTable().
 * A click goes out as emojiChosen; inserting the text is left to the receiver.
 */
#include "room/screen/EmojiPanel.h"

#include "room/screen/EmojiTable.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::room {

EmojiPanel::EmojiPanel(int lastKeyboardHeight, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emojiPanel"));
    setFixedHeight(lastKeyboardHeight > 0 ? lastKeyboardHeight : kDefaultHeight);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The cell widget follows the viewport's width, so the columns share it and scrolling is
    // vertical only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cells = new QWidget(scroll);
    m_grid = new QGridLayout(cells);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    const QStringList& table = emojiTable();
    QFont font = this->font();
    font.setPixelSize(26);
    for (int i = 0; i < table.size(); ++i) {
        auto* cell = new QToolButton(cells);
        cell->setObjectName(QStringLiteral("emojiCell"));
        cell->setText(table.at(i));
        cell->setFont(font);
        cell->setAutoRaise(true);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cell->setMinimumHeight(44);
        cell->setStyleSheet(QStringLiteral("QToolButton{border:none;} QToolButton:pressed{background:rgba(0,0,0,0.12);}"));
        // Each connection captures its own copy of the text, since the loop variable is gone by
        // the time of a click.
        const QString e = table.at(i);
        connect(cell, &QToolButton::clicked, this, [this, e] { Q_EMIT emojiChosen(e); });
        // Filled row by row: entry 10 lands in row 1, column 2. With 124 entries there are 16
        // rows, and the last holds 4 cells.
        m_grid->addWidget(cell, i / kColumns, i % kColumns);
    }
    // Equal stretch keeps the columns the same width whatever the glyphs in them measure.
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnStretch(c, 1);
    scroll->setWidget(cells);
    outer->addWidget(scroll);
}

}  // namespace kv::room
