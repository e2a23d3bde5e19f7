#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace kv::room::sfu {

// A one-shot outcome that a coroutine waits for. Its owner settles it exactly once, with
// success or an error, and also when the owner itself goes away: the waiter holds it by
// shared_ptr, so the waiting coroutine always resumes instead of hanging on a dead object.
class Completion final : public QObject {
    Q_OBJECT
public:
    Completion() = default;

    void succeed();
    void fail(const QString& error);

    [[nodiscard]] bool isSettled() const { return m_settled; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    // Waits until settled; throws SfuError with the error, or with timeoutText when the
    // limit passes first (a negative limit waits without one).
    static QCoro::Task<> wait(std::shared_ptr<Completion> completion, std::chrono::milliseconds limit,
                              QString timeoutText);

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    std::optional<QString> m_error;
};

}  // namespace kv::room::sfu
