#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::lobby {

// The rating call. Its coroutines hold the client, not this object, so a temporary will do:
// RatingApi(api).submitRating(...).
class RatingApi final {
public:
    explicit RatingApi(core::ApiClient& api) : m_api(api) {}

    // POST "/me/rating" {"kind", "stars", "comment" when not blank}; "rating <status>" unless
    // 200 (the body is not read). stars outside 1..5 throws std::invalid_argument.
    QCoro::Task<> submitRating(QString kind, int stars, QString comment);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::lobby
