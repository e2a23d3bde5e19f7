#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core::backend {

// Where the backend client keeps its persisted session text.
class SessionStorage {
public:
    virtual ~SessionStorage() = default;
    virtual QCoro::Task<std::optional<QString>> read(const QString& key) = 0;
    virtual QCoro::Task<> write(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<> remove(const QString& key) = 0;
};

}  // namespace kv::core::backend
