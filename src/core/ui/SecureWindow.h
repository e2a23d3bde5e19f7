#pragma once

#include "core/async/Scope.h"

#include <QObject>

#include <functional>

namespace kv::core {

// The protected-window flag: views that show what must not be captured hold it while they are
// open; the windows are kept out of screen captures exactly while someone holds it.
class SecureWindow final : public QObject {
    Q_OBJECT
public:
    // Applies the flag; throws on failure (logged and ignored here).
    using Setter = std::function<void(bool secure)>;

    explicit SecureWindow(Setter setter = platformSetter(), QObject* parent = nullptr);

    void acquire();
    void release();
    [[nodiscard]] int holders() const { return m_count; }

    // On Windows the capture exclusion on every top-level window; elsewhere a logged no-op.
    [[nodiscard]] static Setter platformSetter();

private:
    void apply(bool secure);

    Setter m_setter;
    int m_count = 0;
};

extern const Provider<SecureWindow> secureWindowProvider;

}  // namespace kv::core
