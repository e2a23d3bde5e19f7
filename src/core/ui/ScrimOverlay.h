#pragma once

#include <QWidget>

namespace kv::core {

// A dimmed layer over the whole of a window that holds one card; it follows the window's
// size, and a tap on the dim part (not on the card) closes it. Deleted when closed.
class ScrimOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ScrimOverlay(QWidget& window);

    // Closes the overlay and stops following the window.
    void dismiss();

protected:
    // The card, created by the subclass: centred on the layer, and its area does not count as
    // a tap beside it.
    void setCard(QWidget* card);
    [[nodiscard]] QWidget* card() const { return m_card; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_card = nullptr;
};

}  // namespace kv::core
