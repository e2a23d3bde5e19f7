#pragma once

#include <QWidget>

namespace kv::updater {

// Wraps every page; shows the page and, above it, what blocks the client while an update
// is required. Until the update check exists it only passes the page through.
class UpdateOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateOverlay(QWidget* child, QWidget* parent = nullptr);
};

}  // namespace kv::updater
