#include "updater/UpdateOverlay.h"

#include <QVBoxLayout>

namespace kv::updater {

UpdateOverlay::UpdateOverlay(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

}  // namespace kv::updater
