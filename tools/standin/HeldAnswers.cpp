#include "HeldAnswers.h"

#include <QHttpServerResponder>

namespace kv::standin {

HeldAnswers::HeldAnswers() = default;
HeldAnswers::~HeldAnswers() = default;

void HeldAnswers::hold(QHttpServerResponder&& responder)
{
    m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
}

void HeldAnswers::release(const Answer& answer)
{
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& r : held)
        answer(*r);
}

}  // namespace kv::standin
