/*
 * Builds crash reports as JSON and posts them by one of two paths. report() is a coroutine on the
 * shared network manager, while reportAndWait() blocks its calling thread with a manager and event
 * loop of its own. Both take their body from buildBody() and the label from deviceLabel(), whose
 * cache is guarded by a mutex. The free functions go through a process-wide pointer and send
 * nothing while it is null.
 */
#include "core/crash/CrashReporter.h"

#include "core/async/Spawn.h"
#include "core/net/NetworkFailure.h"
#include "core/net/UrlPaths.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <qcoro/qcoronetworkreply.h>

#include <atomic>

namespace kv::core {

namespace {
// Not an owner: whoever sets the reporter keeps it alive. Atomic because it can be read from a
// thread other than the one that sets it.
std::atomic<CrashReporter*> g_instance{nullptr};

QNetworkRequest crashRequest(const QUrl& url, std::chrono::milliseconds limit)
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    req.setTransferTimeout(int(limit.count()));
    return req;
}
}  // namespace

CrashReporter::CrashReporter(QUrl apiHost, QString appVersion, DeviceLabelReader reader,
                             std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent),
      m_apiHost(std::move(apiHost)),
      m_appVersion(std::move(appVersion)),
      m_reader(std::move(reader)),
      m_limit(limit),
      m_nam(new QNetworkAccessManager(this))
{
}

CrashReporter::~CrashReporter()
{
    // Let pending reports end now: a reply deleted with its manager would leave them waiting for ever.
    for (QNetworkReply* reply : m_nam->findChildren<QNetworkReply*>())
        reply->abort();
    // Clears the pointer only if it still names this reporter, so destroying an old one after its
    // successor was set leaves the successor in place. The exchange overwrites its first argument
    // on failure, hence the local copy.
    CrashReporter* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

CrashReporter* CrashReporter::instance() { return g_instance.load(); }
void CrashReporter::setInstance(CrashReporter* reporter)
{
    // Passing null leaves an earlier sink installed; its reports then end in reportCrash without
    // being sent.
    g_instance.store(reporter);
    // From here on the guarded zone's escaped errors come here (reportCrash asks for the instance).
    if (reporter)
        setZoneErrorSink([](QString error) { return reportZoneError(std::move(error)); });
}

QUrl CrashReporter::endpoint() const { return withPath(m_apiHost, QStringLiteral("/crash")); }

std::optional<DeviceLabel> CrashReporter::deviceLabel()
{
    {
        std::lock_guard lock(m_labelMutex);
        if (m_label)
            return m_label;
    }
    // The reader runs without the lock, so a slow read blocks no one holding a cached label. Two
    // threads may therefore both read, and the later success is kept. A failed or throwing read is
    // not cached, so the next call tries again.
    std::optional<DeviceLabel> read;
    try {
        read = m_reader ? m_reader() : std::nullopt;
    } catch (...) {
        read = std::nullopt;
    }
    if (read) {
        std::lock_guard lock(m_labelMutex);
        m_label = read;
    }
    return read;
}

QByteArray CrashReporter::buildBody(const QString& error, const std::optional<QString>& stack, bool fatal,
                                    const std::optional<DeviceLabel>& label) const
{
    // A failure that names the network is never fatal.
    if (fatal && isNetworkError(error))
        fatal = false;
    // ordered_json keeps insertion order, so the order of these assignments is the order of keys
    // in the body.
    nlohmann::ordered_json j;
    j["error"] = error.toStdString();
    j["stack"] = stack ? nlohmann::ordered_json(stack->toStdString()) : nlohmann::ordered_json(nullptr);
    j["platform"] = "windows";
    j["osVersion"] = label ? nlohmann::ordered_json(label->osVersion.toStdString()) : nlohmann::ordered_json(nullptr);
    j["device"] = label ? nlohmann::ordered_json(label->device.toStdString()) : nlohmann::ordered_json(nullptr);
    j["appVersion"] = m_appVersion.toStdString();
    j["fatal"] = fatal;
    // Invalid UTF-8 in an error text must not throw here.
    return QByteArray::fromStdString(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QCoro::Task<> CrashReporter::report(QString error, std::optional<QString> stack, bool fatal)
{
    // The reporter may be destroyed while the coroutine waits, so after the wait it is reached
    // only through this pointer.
    QPointer<CrashReporter> self(this);
    try {
        const QByteArray body = buildBody(error, stack, fatal, deviceLabel());
        QNetworkReply* reply = m_nam->post(crashRequest(endpoint(), m_limit), body);
        QPointer<QNetworkReply> alive(reply);
        // The transfer timeout counts time without progress; this timer bounds the whole request.
        // With the reply as its context it dies with the reply, and abort() emits finished, which
        // ends the wait below.
        QTimer::singleShot(m_limit, reply, [reply] { reply->abort(); });
        co_await qCoro(reply).waitForFinished();
        if (alive)
            alive->deleteLater();
    } catch (...) {
        // Nothing escapes a crash report.
    }
    if (self)
        Q_EMIT self->reportFinished();
}

void CrashReporter::reportAndWait(const QString& error, const std::optional<QString>& stack, bool fatal,
                                  std::chrono::milliseconds wait)
{
    try {
        const QByteArray body = buildBody(error, stack, fatal, deviceLabel());
        // Its own manager: this may run on any thread, and the process ends right after.
        QNetworkAccessManager nam;
        QEventLoop loop;
        // Declared after the manager, so it is destroyed first; the manager would otherwise delete
        // its child reply before this pointer did. The shorter limit counts: a wait of 2000 ms
        // against 6000 gives 2000.
        std::unique_ptr<QNetworkReply> reply(nam.post(crashRequest(endpoint(), std::min(wait, m_limit)), body));
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::min(wait, m_limit), &loop, &QEventLoop::quit);
        // A quit() before exec() has no effect, so a reply that has already finished must not
        // enter the loop.
        if (!reply->isFinished())
            loop.exec();
    } catch (...) {
    }
}

QCoro::Task<> reportCrash(QString error, std::optional<QString> stack, bool fatal)
{
    if (CrashReporter* r = CrashReporter::instance())
        co_await r->report(std::move(error), std::move(stack), fatal);
}

QCoro::Task<> reportZoneError(QString error, std::optional<QString> stack)
{
    co_await reportCrash(std::move(error), std::move(stack), false);
}

std::optional<QString> crashDeviceLabel()
{
    if (CrashReporter* r = CrashReporter::instance()) {
        if (auto label = r->deviceLabel())
            return label->device;
    }
    return std::nullopt;
}

}  // namespace kv::core
