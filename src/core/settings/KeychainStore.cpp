#include "core/settings/KeychainStore.h"

#include "core/settings/StorageError.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace kv::core {

namespace {

// Runs one job to its end or the limit. The job deletes itself once it finishes, also when the
// limit passed first and nobody waits for it any more.
template <class JobT>
QCoro::Task<JobT*> finish(JobT* job, std::chrono::milliseconds limit, const char* what)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Listen before starting, so even an immediate answer is caught.
    auto waiting = qCoro(static_cast<QKeychain::Job*>(job), &QKeychain::Job::finished, limit);
    job->start();
    const auto done = co_await std::move(waiting);
    if (!done) {
        job->setAutoDelete(true);
        throw StorageError(std::string("keychain ") + what + ": no answer in time");
    }
    co_return job;
}

struct DeleteLater {
    void operator()(QObject* o) const { o->deleteLater(); }
};

}  // namespace

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds limit)
    : m_service(std::move(service)), m_limit(limit)
{
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    std::unique_ptr<QKeychain::ReadPasswordJob, DeleteLater> owned(co_await finish(job, m_limit, "read"));
    if (owned->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (owned->error() != QKeychain::NoError)
        throw StorageError("keychain read: " + owned->errorString().toStdString());
    co_return owned->textData();
}

QCoro::Task<> KeychainStore::write(QString key, QString value)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    std::unique_ptr<QKeychain::WritePasswordJob, DeleteLater> owned(co_await finish(job, m_limit, "write"));
    if (owned->error() != QKeychain::NoError)
        throw StorageError("keychain write: " + owned->errorString().toStdString());
}

QCoro::Task<> KeychainStore::remove(QString key)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    std::unique_ptr<QKeychain::DeletePasswordJob, DeleteLater> owned(co_await finish(job, m_limit, "remove"));
    if (owned->error() != QKeychain::NoError && owned->error() != QKeychain::EntryNotFound)
        throw StorageError("keychain remove: " + owned->errorString().toStdString());
}

}  // namespace kv::core
