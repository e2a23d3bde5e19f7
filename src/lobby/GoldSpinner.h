#pragma once

#include <QWidget>

class QTimer;

namespace kv::lobby {

// The lobby's gold progress indicator; it animates only while shown.
class GoldSpinner final : public QWidget {
    Q_OBJECT
public:
    explicit GoldSpinner(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_angle = 0;
};

}  // namespace kv::lobby
