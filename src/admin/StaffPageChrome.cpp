/*
 * Lays out the common frame of a staff page: a panel filling it, with a title bar on top and a
 * column that the caller goes on filling.
 */
#include "admin/StaffPageChrome.h"

#include "core/ui/HeaderBackButton.h"
#include "core/ui/ModalOverlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::admin {

// The page must not have a layout yet, because a QWidget keeps its first one. The returned
// pointers own nothing; the widgets belong to the page and go with it.
StaffPageChrome StaffPageChrome::build(QWidget& page, const QString& title, std::function<void()> back)
{
    StaffPageChrome c;
    auto* outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    c.panel = new QWidget(&page);
    c.panel->setObjectName(QStringLiteral("staffPagePanel"));
    c.panel->setAutoFillBackground(true);
    outer->addWidget(c.panel);
    c.column = new QVBoxLayout(c.panel);
    c.column->setContentsMargins(0, 0, 0, 0);
    c.column->setSpacing(0);
    auto* bar = new QWidget(c.panel);
    c.bar = new QHBoxLayout(bar);
    c.bar->setContentsMargins(8, 8, 8, 8);
    auto* backButton = new core::HeaderBackButton(std::move(back), bar);
    backButton->setObjectName(QStringLiteral("staffPageBack"));
    core::ModalOverlay::markCancel(backButton);
    c.title = new QLabel(title, bar);
    c.title->setTextFormat(Qt::PlainText);
    c.title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    c.bar->addWidget(backButton);
    c.bar->addSpacing(8);
    // The title takes the spare width, so actions added to the bar later end up at its far end.
    c.bar->addWidget(c.title, 1);
    c.column->addWidget(bar);
    return c;
}

}  // namespace kv::admin
