#pragma once

#include <functional>
#include <memory>
#include <vector>

class QHttpServerResponder;

namespace kv::standin {

// Requests an endpoint holds unanswered while its stall switch is on; release() answers them
// in arrival order with what the endpoint serves then: a request held with its own answer gets
// that one, the others the answer given to release().
class HeldAnswers final {
public:
    using Answer = std::function<void(QHttpServerResponder&)>;

    HeldAnswers();
    ~HeldAnswers();
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    void hold(QHttpServerResponder&& responder, Answer own = {});
    void release(const Answer& answer = {});
    // Answers the newest held request alone.
    void releaseNewest(const Answer& answer = {});
    [[nodiscard]] int size() const { return static_cast<int>(m_held.size()); }

private:
    struct Held {
        std::unique_ptr<QHttpServerResponder> responder;
        Answer own;
    };
    static void answer(Held& held, const Answer& fallback);

    std::vector<Held> m_held;
};

}  // namespace kv::standin
