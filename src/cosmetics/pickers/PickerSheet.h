#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace kv::core {
class OverlaySheet;
}

namespace kv::cosmetics {

// The body of a bottom sheet that answers with a text or nothing: a drag handle sets its
// height as a fraction of the window, within limits; it follows the window's size.
class PickerSheet : public QWidget {
    Q_OBJECT
public:
    struct Height {
        double fraction = 0.7;
        double min = 0.25;
        double max = 0.95;
    };
    explicit PickerSheet(Height height, QWidget* parent = nullptr);
    ~PickerSheet() override;

    // Puts it over the context's window; a tap outside closes it without an answer.
    core::OverlaySheet* open(QWidget* context);
    // Ends the sheet with this answer (or none), once.
    void answer(std::optional<QString> value);
    [[nodiscard]] double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    [[nodiscard]] const Height& limits() const { return m_height; }
    [[nodiscard]] QWidget* handle() const { return m_handle; }
    [[nodiscard]] bool answered() const { return m_answered; }

Q_SIGNALS:
    // Exactly once: the answer, or none when closed without one.
    void finished(std::optional<QString> value);

protected:
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the sheet: what a subclass must stop (a preview).
    virtual void onClosing() {}

private:
    void applyHeight();

    Height m_height;
    double m_fraction;
    QWidget* m_handle = nullptr;
    QVBoxLayout* m_body = nullptr;
    QPointer<core::OverlaySheet> m_sheet;
    QPointer<QWidget> m_window;
    int m_dragStartY = 0;
    double m_dragStartFraction = 0;
    bool m_dragging = false;
    bool m_answered = false;
};

}  // namespace kv::cosmetics
