#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kv::core {

// The preferred screen orientation. On a desktop window, portrait means a tall window
// and landscape a wide one; the last request is kept so callers and tests can read it.
class OrientationService final : public QObject {
    Q_OBJECT
public:
    enum class Orientation { portraitUp, landscape };

    explicit OrientationService(QObject* parent = nullptr) : QObject(parent) {}

    void request(Orientation o);
    [[nodiscard]] Orientation lastRequest() const { return m_last; }
    [[nodiscard]] int requestCount() const { return m_count; }
    // The window whose shape follows the requests (optional).
    void attach(QWidget* window) { m_window = window; }

Q_SIGNALS:
    void requested(kv::core::OrientationService::Orientation o);

private:
    void reshape();

    Orientation m_last = Orientation::portraitUp;
    int m_count = 0;
    QPointer<QWidget> m_window;
};

}  // namespace kv::core
