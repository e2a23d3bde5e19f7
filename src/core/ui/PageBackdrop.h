#pragma once

#include <QWidget>

namespace kv::core {

// The page background: a violet glow from the upper corner over a purple glow from the lower
// corner on a near-black base. It takes no input.
class PageBackdrop final : public QWidget {
    Q_OBJECT
public:
    explicit PageBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kv::core
