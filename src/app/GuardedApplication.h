#pragma once

#include <QApplication>

namespace kv::app {

// The application object: an exception thrown from any event handler is caught here and
// reported as an escaped error of the guarded zone, instead of ending the process.
class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kv::app
