#include "core/backend/SecureSessionStorage.h"

#include "core/settings/KeychainStore.h"
#include "core/async/Spawn.h"

#include <QLoggingCategory>

namespace kv::core {

Q_LOGGING_CATEGORY(lcSessionStore, "kv.auth.storage")

namespace {
QString key() { return QString::fromLatin1(SecureSessionStorage::kKey); }
}  // namespace

SecureSessionStorage::SecureSessionStorage(std::shared_ptr<ProtectedStore> store)
    : m_store(store ? std::move(store) : std::make_shared<KeychainStore>())
{
}

QCoro::Task<bool> SecureSessionStorage::hasSession()
{
    const auto text = co_await readSession();
    co_return text.has_value();
}

// Each operation keeps the store alive on its own, so it may outlive this object.
QCoro::Task<std::optional<QString>> SecureSessionStorage::readSession()
{
    std::shared_ptr<ProtectedStore> store = m_store;
    try {
        QString k = key();
        co_return co_await store->read(std::move(k));
    } catch (...) {
        qCWarning(lcSessionStore).noquote() << "[auth] reading the stored session failed (non-fatal):"
                                            << currentExceptionText();
    }
    co_return std::nullopt;
}

QCoro::Task<> SecureSessionStorage::writeSession(QString text)
{
    std::shared_ptr<ProtectedStore> store = m_store;
    try {
        QString k = key();
        co_await store->write(std::move(k), std::move(text));
    } catch (...) {
        qCWarning(lcSessionStore).noquote() << "[auth] storing the session failed (non-fatal):"
                                            << currentExceptionText();
    }
}

QCoro::Task<> SecureSessionStorage::removeSession()
{
    std::shared_ptr<ProtectedStore> store = m_store;
    try {
        QString k = key();
        co_await store->remove(std::move(k));
    } catch (...) {
        qCWarning(lcSessionStore).noquote() << "[auth] removing the stored session failed (non-fatal):"
                                            << currentExceptionText();
    }
}

}  // namespace kv::core
