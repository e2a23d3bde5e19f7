#include "core/net/HttpExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <QCoreApplication>

#include <coroutine>
#include <memory>

namespace kv::core {

namespace {
// Waits for a reply to finish (or vanish) and resumes from the event loop, never from inside
// the reply's own signal: what runs next may delete the manager and the reply with it.
class ReplyDone {
public:
    explicit ReplyDone(QNetworkReply* reply) : m_reply(reply) {}
    [[nodiscard]] bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto once = std::make_shared<bool>(false);
        auto resume = [handle, once] {
            if (*once)
                return;
            *once = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); },
                                      Qt::QueuedConnection);
        };
        QObject::connect(m_reply, &QNetworkReply::finished, QCoreApplication::instance(), resume);
        QObject::connect(m_reply, &QObject::destroyed, QCoreApplication::instance(), resume);
    }
    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> m_reply;
};
}  // namespace

HttpExchange::HttpExchange(QObject* parent) : QObject(parent), m_nam(new QNetworkAccessManager(this)) {}

HttpExchange::~HttpExchange() { close(); }

void HttpExchange::close()
{
    m_closed = true;
    // Each waiting request resumes from the event loop with "closed", even once the manager
    // and its replies are gone.
    const QList<QNetworkReply*> running = m_inFlight;
    for (QNetworkReply* reply : running)
        reply->abort();
}

QNetworkReply* HttpExchange::start(const Request& r)
{
    QNetworkRequest req(r.url);
    for (const auto& [name, value] : r.headers)
        req.setRawHeader(name, value);
    // A redirect would carry our headers, the bearer token among them, to wherever it points.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Inactivity limit: a server that stalls in the middle of a body is given up on too.
    req.setTransferTimeout(int(r.limit.count()));
    const QByteArray body = r.body.value_or(QByteArray());
    if (r.verb == "GET" && !r.body)
        return m_nam->get(req);
    if (r.verb == "HEAD")
        return m_nam->head(req);
    if (r.verb == "POST")
        return m_nam->post(req, body);
    if (r.verb == "PUT")
        return m_nam->put(req, body);
    return r.body ? m_nam->sendCustomRequest(req, r.verb, body) : m_nam->sendCustomRequest(req, r.verb);
}

QCoro::Task<HttpExchange::Outcome> HttpExchange::run(Request request)
{
    if (m_closed)
        co_return NetworkFailure{NetworkFailure::Kind::client, QStringLiteral("the client was closed")};

    QNetworkReply* reply = start(request);
    m_inFlight.append(reply);
    QPointer<HttpExchange> self(this);
    QPointer<QNetworkReply> alive(reply);

    bool headersIn = false;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&headersIn, &timedOut, reply] {
        if (!headersIn) {
            timedOut = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &limit, [&headersIn, &limit] {
        headersIn = true;
        limit.stop();
    });
    limit.start(request.limit);

    co_await ReplyDone(reply);
    limit.stop();

    const bool closed = !self || self->m_closed;
    if (self)
        self->m_inFlight.removeAll(reply);
    if (!alive)
        co_return NetworkFailure{NetworkFailure::Kind::client, closed ? QStringLiteral("the client was closed")
                                                                      : QStringLiteral("the request was dropped")};

    const QNetworkReply::NetworkError code = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    Outcome outcome;
    if (code == QNetworkReply::NoError || (!NetworkFailure::isNetworkLevel(code) && status.isValid())) {
        HttpResponse response;
        response.status = status.toInt();
        response.body = reply->readAll();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        outcome = std::move(response);
    } else if (timedOut) {
        outcome = NetworkFailure::fromReply(code, reply->errorString(), true);
    } else if (code == QNetworkReply::OperationCanceledError && !closed) {
        // Nobody here aborted it: the transfer limit did.
        outcome = NetworkFailure{NetworkFailure::Kind::timeout,
                                 QStringLiteral("no data for %1 ms").arg(request.limit.count())};
    } else if (closed) {
        outcome = NetworkFailure{NetworkFailure::Kind::client, QStringLiteral("the client was closed")};
    } else {
        outcome = NetworkFailure::fromReply(code, reply->errorString(), false);
    }
    reply->deleteLater();
    co_return outcome;
}

}  // namespace kv::core
