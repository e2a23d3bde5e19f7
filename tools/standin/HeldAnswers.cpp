/*
 * Parks the responders of requests so that they can be answered later, all at once in arrival
 * order or the newest alone.
 */
#include "HeldAnswers.h"

#include <QHttpServerResponder>

namespace kv::standin {

HeldAnswers::HeldAnswers() = default;
HeldAnswers::~HeldAnswers() = default;

void HeldAnswers::hold(QHttpServerResponder&& responder, Answer own)
{
    m_held.push_back(Held{std::make_unique<QHttpServerResponder>(std::move(responder)), std::move(own)});
}

void HeldAnswers::answer(Held& held, const Answer& fallback)
{
    if (held.own)
        held.own(*held.responder);
    else if (fallback)
        fallback(*held.responder);
}

void HeldAnswers::release(const Answer& answer)
{
    // The list is emptied before an answer runs, so a request that gets held meanwhile waits for
    // the next release.
    auto held = std::move(m_held);
    m_held.clear();
    for (Held& h : held)
        HeldAnswers::answer(h, answer);
}

void HeldAnswers::releaseNewest(const Answer& answer)
{
    if (m_held.empty())
        return;
    Held h = std::move(m_held.back());
    m_held.pop_back();
    HeldAnswers::answer(h, answer);
}

}  // namespace kv::standin
