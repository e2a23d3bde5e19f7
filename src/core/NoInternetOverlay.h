#pragma once

#include <QWidget>

namespace kv::core {

// Wraps the pages inside UpdateOverlay; the offline panel is drawn over them while the
// connectivity monitor reports offline.
class NoInternetOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit NoInternetOverlay(QWidget* child, QWidget* parent = nullptr);
};

}  // namespace kv::core
