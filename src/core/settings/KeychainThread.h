#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace QKeychain {
class Job;
}

namespace kv::core {

// What a finished keychain job said, read on the keychain's thread.
struct KeychainAnswer {
    bool answered = false;  // false: no answer within the limit
    int error = 0;          // QKeychain::Error
    QString errorText;
    QString text;           // a read job's text
};

// Keychain jobs run on one thread of their own with its own event loop: the Secret Service's
// session set-up (a key exchange) and its round trips then never hold up the window, and the
// start can read the stored session while it builds the view tree. Stopped when the
// application object goes.
class KeychainThread final {
public:
    // `make` builds the job on the keychain's thread; the job is started there and removed once
    // it finishes, also when the limit passed first.
    static QCoro::Task<KeychainAnswer> run(std::function<QKeychain::Job*()> make, std::chrono::milliseconds limit);
};

}  // namespace kv::core
