#pragma once

#include "core/async/Scope.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace kv::core {

class Scheduler;

// The previous room's leave call, which the next room entry waits for. The room session
// hands its call in when it leaves; the handle clears itself when that call ends, unless a
// newer leave replaced it meanwhile.
class PendingLeave final {
public:
    static constexpr std::chrono::milliseconds kEntryWait{4000};

    PendingLeave() = default;
    ~PendingLeave() { *m_alive = false; }
    PendingLeave(const PendingLeave&) = delete;
    PendingLeave& operator=(const PendingLeave&) = delete;

    // Keeps the call as the pending leave. Its errors are swallowed here: waiting for a leave
    // never fails.
    void set(QCoro::Task<> leaveCall);
    [[nodiscard]] bool isPending() const { return m_current != nullptr; }

    // Ends when the pending leave ends or after limit, whichever comes first; at once when
    // there is none.
    [[nodiscard]] QCoro::Task<> wait(Scheduler& scheduler, std::chrono::milliseconds limit = kEntryWait);

private:
    struct State {
        bool done = false;
        std::vector<std::function<void()>> onDone;
    };
    static QCoro::Task<> drive(QCoro::Task<> call, std::shared_ptr<State> state, PendingLeave* owner,
                               std::shared_ptr<bool> alive);

    std::shared_ptr<State> m_current;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The process's one pending-leave handle.
extern const Provider<PendingLeave> pendingLeaveProvider;

}  // namespace kv::core
