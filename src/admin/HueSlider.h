#pragma once

#include <QColor>
#include <QSlider>

#include <optional>

namespace kv::admin {

// A horizontal slider over the hues 0 to 360: a 12 px track painted by HueTrackShape and a
// round thumb in the colour of its value. Each move by the user hands that colour on.
class HueSlider final : public QSlider {
    Q_OBJECT
public:
    static constexpr int kTrackHeight = 12;
    static constexpr int kThumb = 22;

    explicit HueSlider(QWidget* parent = nullptr);

    // Shows a colour's hue (0 for none or a grey) without handing anything on.
    void showColor(const std::optional<QRgb>& color);
    [[nodiscard]] QSize sizeHint() const override { return {240, kThumb + 4}; }

Q_SIGNALS:
    void colorChosen(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRectF trackRect() const;
    void moveTo(const QPointF& at);
};

}  // namespace kv::admin
