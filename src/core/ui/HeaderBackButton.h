#pragma once

#include <QAbstractButton>

#include <functional>

namespace kv::core {

// The square back button of the header: a faint white square with an arrow pointing back in
// the reading direction.
class HeaderBackButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit HeaderBackButton(std::function<void()> onBack, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv::core
