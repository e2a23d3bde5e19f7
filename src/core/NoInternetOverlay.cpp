/*
 * Gives the child the whole area; adding it to the layout reparents it here.
 */
#include "core/NoInternetOverlay.h"

#include <QVBoxLayout>

namespace kv::core {

NoInternetOverlay::NoInternetOverlay(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

}  // namespace kv::core
