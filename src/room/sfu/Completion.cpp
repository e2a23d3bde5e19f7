/*
 * Settles a one-shot outcome and turns it into a normal return or an SfuError for the waiting
 * coroutine.
 */
#include "room/sfu/Completion.h"

#include "room/sfu/SfuError.h"

#include <qcoro/qcorosignal.h>

namespace kv::room::sfu {

void Completion::succeed()
{
    if (m_settled)
        return;
    m_settled = true;
    Q_EMIT settled();
}

void Completion::fail(const QString& error)
{
    if (m_settled)
        return;
    m_settled = true;
    m_error = error;
    Q_EMIT settled();
}

QCoro::Task<> Completion::wait(std::shared_ptr<Completion> completion, std::chrono::milliseconds limit,
                               QString timeoutText)
{
    // An outcome settled before the wait has already raised its signal, so awaiting it now would
    // miss it.
    if (!completion->isSettled())
        co_await qCoro(completion.get(), &Completion::settled, limit);
    if (!completion->isSettled())
        throw SfuError(timeoutText);
    if (completion->error())
        throw SfuError(*completion->error());
}

}  // namespace kv::room::sfu
