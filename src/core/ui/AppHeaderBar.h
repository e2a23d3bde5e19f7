#pragma once

#include <QWidget>

#include <functional>

namespace kv::core {

class HeaderBackButton;

// The app's transparent header: the brand mark above the gold "KAVELUND" wordmark, centred,
// and the back button at the start edge when a back callback is given.
class AppHeaderBar final : public QWidget {
    Q_OBJECT
public:
    explicit AppHeaderBar(std::function<void()> onBack = {}, QWidget* parent = nullptr);

    [[nodiscard]] HeaderBackButton* backButton() const { return m_back; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeBack();

    HeaderBackButton* m_back = nullptr;
};

}  // namespace kv::core
