/*
 * Runs keychain jobs on one thread of their own and lets the caller await the answer. context()
 * starts the thread for the first job, and run() posts the job's making and start to it. The
 * finished signal or the timer, whichever comes first, fills a shared promise that the awaiting
 * coroutine reads. stopThread() ends the thread when the application object is destroyed.
 */
#include "core/settings/KeychainThread.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include <qcoro/qcorofuture.h>
#include <qt6keychain/keychain.h>

#include <memory>
#include <mutex>

namespace kv::core {

namespace {

// Guards the two pointers below, which are set and cleared together.
std::mutex g_lock;
QThread* g_thread = nullptr;
QObject* g_context = nullptr;

void stopThread()
{
    const std::lock_guard lock(g_lock);
    if (!g_thread)
        return;
    // A finishing thread runs its deferred deletes.
    g_context->deleteLater();
    g_thread->quit();
    // The thread must have ended before the delete, since destroying a running QThread aborts the
    // program.
    g_thread->wait();
    delete g_thread;
    g_thread = nullptr;
    g_context = nullptr;
}

// The object the jobs' work is posted to, living on the keychain's thread.
QObject* context()
{
    const std::lock_guard lock(g_lock);
    if (!g_thread) {
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("keychain"));
        g_context = new QObject;
        // Calls posted to this object run on the thread it lives on, which is what takes the jobs
        // off the caller's thread.
        g_context->moveToThread(g_thread);
        g_thread->start();
        qAddPostRoutine(stopThread);
    }
    return g_context;
}

}  // namespace

QCoro::Task<KeychainAnswer> KeychainThread::run(std::function<QKeychain::Job*()> make, std::chrono::milliseconds limit)
{
    auto promise = std::make_shared<QPromise<KeychainAnswer>>();
    QFuture<KeychainAnswer> answer = promise->future();
    promise->start();
    QMetaObject::invokeMethod(context(), [promise, make = std::move(make), limit] {
        QKeychain::Job* job = make();
        // The finished handler deletes the job itself, so automatic deletion has to be off.
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        // Needs no lock, as the finished handler and the timer both run on the keychain's thread.
        // It lets only the first answer through, so a late finish after a timeout is dropped.
        auto given = std::make_shared<bool>(false);
        auto give = [promise, given](KeychainAnswer a) {
            if (*given)
                return;
            *given = true;
            promise->addResult(std::move(a));
            promise->finish();
        };
        QObject::connect(job, &QKeychain::Job::finished, job, [give](QKeychain::Job* done) {
            KeychainAnswer a{true, int(done->error()), done->errorString(), QString()};
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                a.text = read->textData();
            give(std::move(a));
            done->deleteLater();
        });
        // With the job as context, deleting the job also cancels its pending timeout. The default
        // answer stands for "no answer in time".
        QTimer::singleShot(limit, job, [give] { give(KeychainAnswer{}); });
        job->start();
    });
    co_return co_await answer;
}

}  // namespace kv::core
