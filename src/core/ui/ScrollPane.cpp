/*
 * Sets up a frameless, unfilled scroll area that scrolls vertically.
 */
#include "core/ui/ScrollPane.h"

namespace kv::core {

ScrollPane::ScrollPane(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollPane"));
    // The content follows the viewport's width, which matters because no horizontal bar is shown.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void ScrollPane::setContent(QWidget* content)
{
    setWidget(content);  // the old content is deleted
    if (!content)
        return;
    // Must come after setWidget, which turns the fill on.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

}  // namespace kv::core
