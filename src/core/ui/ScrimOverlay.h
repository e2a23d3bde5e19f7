#pragma once

#include "core/ui/ModalOverlay.h"

namespace kv::core {

// A dimmed modal layer over the whole of a window that holds one card; it follows the window's
// size, and a tap on the dim part (not on the card) or Escape closes it. Deleted when closed.
class ScrimOverlay : public ModalOverlay {
    Q_OBJECT
public:
    explicit ScrimOverlay(QWidget& window);

    // Closes the overlay and stops following the window.
    void dismiss();
    [[nodiscard]] QWidget* card() const { return modalCard(); }

protected:
    // The card, created by the subclass: centred on the layer, and its area does not count as
    // a tap beside it.
    void setCard(QWidget* card);

    void onCancel() override { dismiss(); }
    void onOutsideTap() override { dismiss(); }
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv::core
