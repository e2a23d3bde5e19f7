#pragma once

#include <QWidget>

namespace kv::core {

// A square of the given side holding the royal-menu icon.
class SquareSlot final : public QWidget {
    Q_OBJECT
public:
    explicit SquareSlot(int side, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
};

}  // namespace kv::core
