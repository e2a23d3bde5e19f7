/*
 * Records each request under "/canned/" and then answers it from the table filled by set(). The
 * record and its signal come before swallow() and before the lookup, so swallowed and unknown
 * requests are seen as well. An answer is written whole, or cut at stallAfter and its responder
 * kept in m_stalled.
 */
#include "CannedAnswers.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace kv::standin {

namespace {
QByteArray verbName(QHttpServerRequest::Method m)
{
    using M = QHttpServerRequest::Method;
    switch (m) {
    case M::Get: return "GET";
    case M::Put: return "PUT";
    case M::Delete: return "DELETE";
    case M::Post: return "POST";
    case M::Head: return "HEAD";
    case M::Options: return "OPTIONS";
    case M::Patch: return "PATCH";
    default: return "OTHER";
    }
}
}  // namespace

QByteArray CannedAnswers::Received::header(const QByteArray& name) const
{
    // The first match wins when a header was sent more than once; an absent header and an empty
    // one both give an empty value, which hasHeader() tells apart.
    for (const auto& [k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool CannedAnswers::Received::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CannedAnswers::CannedAnswers(EncodedRoutes& routes, StandIn& owner) : m_owner(owner)
{
    routes.add(QStringLiteral("/canned/<rest>"), [this](const QStringList&, const QHttpServerRequest& req,
                                                       QHttpServerResponder&& resp) {
        Received r;
        r.verb = verbName(req.method());
        const QUrl url = req.url();
        r.target = url.path(QUrl::FullyEncoded).toLatin1();
        if (url.hasQuery())
            r.target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        for (const auto& h : req.headers())
            r.headers.append({h.first, h.second});
        r.body = req.body();
        m_received.append(r);
        // A directly connected slot runs here, before the lookup, so it can still set() the answer
        // for this very request.
        Q_EMIT requestReceived();
        if (m_owner.swallow(resp))
            return;

        // The key is the encoded path without the query, while target holds both.
        auto it = m_answers.constFind(url.path(QUrl::FullyEncoded).toLatin1());
        if (it == m_answers.constEnd()) {
            resp.write(QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        const Answer& a = *it;
        const auto status = static_cast<QHttpServerResponder::StatusCode>(a.status);
        resp.writeStatusLine(status);
        resp.writeHeader("Content-Type", a.contentType);
        // Announces the full size even for a stalling answer: with a 10-byte body and stallAfter
        // 4, the client is promised 10 bytes and gets 4.
        resp.writeHeader("Content-Length", QByteArray::number(a.body.size()));
        for (const auto& [name, value] : a.headers)
            resp.writeHeader(name, value);
        if (a.stallAfter < 0) {
            resp.writeBody(a.body);
            return;
        }
        resp.writeBody(a.body.left(a.stallAfter));
        // The responder must outlive this handler for the answer to stay unfinished; it is held
        // until this object is destroyed.
        m_stalled.push_back(std::make_unique<QHttpServerResponder>(std::move(resp)));
    });
}

CannedAnswers::~CannedAnswers() = default;

}  // namespace kv::standin
