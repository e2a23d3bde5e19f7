#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace kv::core {

// The one modal rule of the client's cards, sheets and dialogs. While an overlay is shown it
// covers its parent and nothing under it gets mouse or keyboard input; it takes the focus when
// shown and gives it back to where it was when it goes. Escape is its cancel (the button marked
// with markCancel, else what onCancel does); Return presses its default button only. A
// tap on the dim part (pressed and released beside the card) calls onOutsideTap.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ModalOverlay(QWidget* parent = nullptr);
    ~ModalOverlay() override;

    // The shown overlay over this window with this key; null when none.
    [[nodiscard]] static ModalOverlay* findShown(const QWidget* window, const QString& key);
    // The overlay that holds the input of this window now: the last one shown.
    [[nodiscard]] static ModalOverlay* topmostOver(const QWidget* window);
    // A request to show a card with the same key while one is shown does not stack a copy.
    void setModalKey(QString key) { m_key = std::move(key); }
    [[nodiscard]] const QString& modalKey() const { return m_key; }

    // Escape clicks this button (when it is enabled).
    static void markCancel(QAbstractButton* button);
    // The widget that gets the focus when the overlay is shown (else the first field, the
    // default button or the first control, in that order).
    static void markInitialFocus(QWidget* widget);
    // Return in this field is the field's own (it moves on or submits by itself).
    static void markOwnReturn(QWidget* field);

    // The default button Return presses: a visible, enabled default QPushButton of the card.
    [[nodiscard]] QAbstractButton* defaultButton() const;
    [[nodiscard]] QAbstractButton* cancelButton() const;
    // The widget focused before the overlay was shown.
    [[nodiscard]] QWidget* returnFocus() const { return m_returnFocus; }

protected:
    // The card: its area is not the dim part.
    void setModalCard(QWidget* card) { m_modalCard = card; }
    [[nodiscard]] QWidget* modalCard() const { return m_modalCard; }

    // Escape without a marked cancel button.
    virtual void onCancel() {}
    // Pressed and released on the dim part.
    virtual void onOutsideTap() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    [[nodiscard]] bool onDim(const QPoint& pos) const;
    void takeFocus();
    void forget();
    static void guardFocus(QWidget* now);

    QWidget* m_modalCard = nullptr;
    QString m_key;
    QPointer<QWidget> m_returnFocus;
    bool m_pressedOnDim = false;
    quint64 m_shownOrder = 0;
};

}  // namespace kv::core
