#pragma once

#include <QAbstractButton>

#include <functional>

namespace kv::core {

// The square back button of the header: a faint white square with an arrow pointing back in
// the reading direction (mirrored in right-to-left text); on a light page the same in ink.
class HeaderBackButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit HeaderBackButton(std::function<void()> onBack, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Set by a header drawn over a dark backdrop whatever the palette says.
    [[nodiscard]] bool parentPaintsDark() const;
};

}  // namespace kv::core
