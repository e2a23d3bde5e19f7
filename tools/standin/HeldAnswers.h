#pragma once

#include <functional>
#include <memory>
#include <vector>

class QHttpServerResponder;

namespace kv::standin {

// Requests an endpoint holds unanswered while its stall switch is on; release() answers them
// in arrival order with what the endpoint serves then.
class HeldAnswers final {
public:
    using Answer = std::function<void(QHttpServerResponder&)>;

    HeldAnswers();
    ~HeldAnswers();
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    void hold(QHttpServerResponder&& responder);
    void release(const Answer& answer);
    [[nodiscard]] int size() const { return static_cast<int>(m_held.size()); }

private:
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
};

}  // namespace kv::standin
