/*
 * Reads, writes and removes texts in the system keychain. Each call wraps the making of its job in
 * a function, hands that to KeychainThread::run() and awaits the answer. A timeout or a keychain
 * error is thrown as a StorageError built by failure(), except where a missing entry is an
 * expected result.
 */
#include "core/settings/KeychainStore.h"

#include "core/settings/KeychainThread.h"
#include "core/settings/StorageError.h"

#include <qt6keychain/keychain.h>

#include <functional>

namespace kv::core {

namespace {

StorageError failure(const char* what, const KeychainAnswer& a)
{
    // Must come first: a timed-out answer carries no error text from a job.
    if (!a.answered)
        return StorageError(std::string("keychain ") + what + ": no answer in time");
    return StorageError(std::string("keychain ") + what + ": " + a.errorText.toStdString());
}

}  // namespace

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds limit)
    : m_service(std::move(service)), m_limit(limit)
{
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key)
{
    // Named, not a temporary inside co_await (GCC 12 destroys such temporaries twice).
    std::function<QKeychain::Job*()> make = [service = m_service, key] {
        // Runs on the keychain's thread, so it uses its own copies of the service and key and does
        // not reach into the store.
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        return job;
    };
    const KeychainAnswer a = co_await KeychainThread::run(std::move(make), m_limit);
    // A key that was never stored gives nullopt, which callers can tell from a stored empty text.
    if (a.answered && a.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (!a.answered || a.error != QKeychain::NoError)
        throw failure("read", a);
    co_return a.text;
}

QCoro::Task<> KeychainStore::write(QString key, QString value)
{
    std::function<QKeychain::Job*()> make = [service = m_service, key, value] {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(value);
        return job;
    };
    const KeychainAnswer a = co_await KeychainThread::run(std::move(make), m_limit);
    // After a timeout the outcome is open: the job is not cancelled and may still write the value.
    if (!a.answered || a.error != QKeychain::NoError)
        throw failure("write", a);
}

QCoro::Task<> KeychainStore::remove(QString key)
{
    std::function<QKeychain::Job*()> make = [service = m_service, key] {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        return job;
    };
    const KeychainAnswer a = co_await KeychainThread::run(std::move(make), m_limit);
    // Removing a key that is not there counts as success, so a removal can be repeated.
    if (!a.answered || (a.error != QKeychain::NoError && a.error != QKeychain::EntryNotFound))
        throw failure("remove", a);
}

}  // namespace kv::core
