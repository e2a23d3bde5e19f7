#pragma once

#include <QLabel>

namespace kv::profile {

// A member's name in gold gradient text (always plain text).
class GoldNameLabel final : public QLabel {
    Q_OBJECT
public:
    explicit GoldNameLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv::profile
