#pragma once

#include <QObject>

namespace kv::app {

// For the start benchmark (scripts/start-bench): with KV_LAUNCHED_AT_US set (the launcher's wall
// clock in microseconds), writes "kv-shown <ms>" to stderr once the first window has painted.
class ShownReporter final : public QObject {
public:
    // Installs itself on the application when the variable is set; otherwise does nothing.
    static void installIfAsked();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_done = false;
};

}  // namespace kv::app
