/*
 * Reduces a changing call to true or false, treating an exception and a refusal alike except that
 * only a refusal can add a reason to the note.
 */
#include "profile/ProfileContext.h"

#include "profile/ProfileApi.h"

namespace kv::profile {

// The context is taken by value, so translator and snack stay usable after the wait even if the
// caller's copy is gone.
QCoro::Task<bool> runChange(ProfileContext context, QCoro::Task<QJsonObject> call)
{
    QJsonObject answer;
    bool failed = false;
    try {
        answer = co_await std::move(call);
    } catch (...) {
        failed = true;
    }
    if (!failed && ProfileApi::succeeded(answer))
        co_return true;
    if (context.snack)
        context.snack(actionFailedText(context.translator, failed ? QString() : ProfileApi::reasonOf(answer)));
    co_return false;
}

}  // namespace kv::profile
