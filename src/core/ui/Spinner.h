#pragma once

#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace kv::core {

// A small progress spinner: an arc that turns while the widget is shown and running. The
// frame timer runs only then.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultSize = 36;
    static constexpr int kFrameMs = 16;

    explicit Spinner(int size = kDefaultSize, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

    // One frame of the arc, for places that show it as an icon.
    [[nodiscard]] static QPixmap frame(int size, qreal angle, const QColor& color, qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();

    int m_size;
    QColor m_color;
    qreal m_angle = 0;
    bool m_running = true;
    QTimer m_timer;
};

}  // namespace kv::core
