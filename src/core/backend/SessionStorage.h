#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core::backend {

// Where the backend client keeps its persisted session text. It calls these on its own: once
// at start, then on every sign-in, refresh and sign-out.
class SessionStorage {
public:
    virtual ~SessionStorage() = default;
    virtual QCoro::Task<bool> hasSession() = 0;
    virtual QCoro::Task<std::optional<QString>> readSession() = 0;
    virtual QCoro::Task<> writeSession(QString text) = 0;
    virtual QCoro::Task<> removeSession() = 0;
};

}  // namespace kv::core::backend
