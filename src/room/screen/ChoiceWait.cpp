/*
 * Turns a callback into an awaitable answer; the coroutine owns the state and the callback holds
 * it weakly, so late or repeated answers are ignored.
 */
#include "room/screen/ChoiceWait.h"

#include <qcoro/qcorosignal.h>

namespace kv::room {

QCoro::Task<int> ChoiceWait::wait(std::function<void(std::function<void(int)>)> open)
{
    auto state = std::make_shared<ChoiceWait>();
    std::weak_ptr<ChoiceWait> weak = state;
    open([weak](int answer) {
        if (auto s = weak.lock(); s && !s->m_done) {
            s->m_done = true;
            s->m_answer = answer;
            Q_EMIT s->answered();
        }
    });
    // open may answer before it returns; awaiting a signal that has already been emitted would
    // never resume.
    if (!state->m_done)
        co_await qCoro(state.get(), &ChoiceWait::answered);
    co_return state->m_answer;
}

}  // namespace kv::room
