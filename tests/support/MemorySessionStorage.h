#pragma once

#include "core/settings/ProtectedStore.h"
#include "core/settings/StorageError.h"
#include "core/backend/SessionStorage.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <optional>

namespace kv::test {

// A session storage in memory, for tests that must look inside it or start from a given text.
class MemorySessionStorage final : public core::backend::SessionStorage {
public:
    std::optional<QString> text;
    int writes = 0;
    int removals = 0;

    QCoro::Task<bool> hasSession() override { co_return text.has_value(); }
    QCoro::Task<std::optional<QString>> readSession() override
    {
        std::optional<QString> copy = text;  // co_return would move from the member
        co_return copy;
    }
    QCoro::Task<> writeSession(QString t) override
    {
        ++writes;
        text = std::move(t);
        co_return;
    }
    QCoro::Task<> removeSession() override
    {
        ++removals;
        text.reset();
        co_return;
    }
};

// A protected store whose every operation fails, as a missing or broken keychain does.
class FailingProtectedStore final : public core::ProtectedStore {
public:
    int calls = 0;
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        ++calls;
        throw core::StorageError("keychain read: The name org.freedesktop.secrets was not provided");
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override
    {
        ++calls;
        throw core::StorageError("keychain write: no Secret Service");
        co_return;
    }
    QCoro::Task<> remove(QString) override
    {
        ++calls;
        throw core::StorageError("keychain remove: no Secret Service");
        co_return;
    }
};

// A protected store in memory: tests look inside it, make single keys unreadable, make writes
// fail, and slow every operation down so that overlapping callers interleave.
class MemoryProtectedStore final : public core::ProtectedStore {
public:
    QMap<QString, QString> entries;
    QSet<QString> unreadable;
    bool failWrites = false;
    std::chrono::milliseconds delay{0};

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await pause();
        if (unreadable.contains(key))
            throw core::StorageError("keychain read: the collection is locked");
        std::optional<QString> value;
        if (entries.contains(key))
            value = entries.value(key);
        co_return value;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        co_await pause();
        if (failWrites)
            throw core::StorageError("keychain write: no Secret Service");
        entries.insert(key, value);
    }
    QCoro::Task<> remove(QString key) override
    {
        co_await pause();
        if (failWrites)
            throw core::StorageError("keychain remove: no Secret Service");
        entries.remove(key);
    }

private:
    QCoro::Task<> pause()
    {
        if (delay.count() > 0)
            co_await QCoro::sleepFor(delay);
    }
};

}  // namespace kv::test
