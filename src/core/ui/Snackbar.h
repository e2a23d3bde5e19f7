#pragma once

#include <QLabel>

#include <chrono>

namespace kv::core {

// A short plain-text note at the bottom of a window that goes by itself. A new one over the
// same window replaces the one shown.
class Snackbar final : public QLabel {
    Q_OBJECT
public:
    static Snackbar* show(QWidget& window, const QString& text,
                          std::chrono::milliseconds duration = std::chrono::milliseconds(4000));
    // The one shown over this window now; null when none.
    [[nodiscard]] static Snackbar* shownOver(const QWidget& window);

    [[nodiscard]] int durationMs() const { return m_durationMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Snackbar(QWidget& window, const QString& text, std::chrono::milliseconds duration);
    void place();

    int m_durationMs;
};

}  // namespace kv::core
