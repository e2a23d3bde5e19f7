#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {

// The operating system's protected storage for secrets, one text per key. Every operation
// throws StorageError when the store fails or does not answer in time.
class ProtectedStore {
public:
    virtual ~ProtectedStore() = default;
    // None when nothing is stored under the key.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a key that holds nothing succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;
};

}  // namespace kv::core
