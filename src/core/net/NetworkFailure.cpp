/*
 * Sorts Qt's reply errors into four kinds, writes them as marked text and recognises such text
 * again. fromReply() sets kind and detail, text() joins them, and isNetworkError() searches a
 * string for its markers. The four names that text() writes must stay in that marker list, or
 * these failures are no longer recognised.
 */
#include "core/net/NetworkFailure.h"

#include <array>

namespace kv::core {

QString NetworkFailure::text() const
{
    QString name;
    switch (kind) {
    case Kind::socket: name = QStringLiteral("SocketException"); break;
    case Kind::timeout: name = QStringLiteral("TimeoutException"); break;
    case Kind::handshake: name = QStringLiteral("HandshakeException"); break;
    case Kind::client: name = QStringLiteral("ClientException"); break;
    }
    return name + QStringLiteral(": ") + detail;
}

// An aborted request (OperationCanceledError, 5) counts as network-level too, while
// ContentNotFoundError (203, an HTTP 404) does not.
bool NetworkFailure::isNetworkLevel(QNetworkReply::NetworkError code)
{
    // Codes from 1 to 199 are connection-level; 100-199 are proxy failures.
    return code != QNetworkReply::NoError && int(code) < 200;
}

NetworkFailure NetworkFailure::fromReply(QNetworkReply::NetworkError code, const QString& errorString, bool timedOut)
{
    NetworkFailure f;
    f.detail = errorString;
    // timedOut comes before the switch because an abort by our own limit reaches Qt as a
    // cancellation, which would end up as client.
    if (timedOut || code == QNetworkReply::TimeoutError || code == QNetworkReply::ProxyTimeoutError) {
        f.kind = Kind::timeout;
        if (timedOut)
            f.detail = QStringLiteral("the request took too long");
        return f;
    }
    switch (code) {
    case QNetworkReply::SslHandshakeFailedError:
        f.kind = Kind::handshake;
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        f.kind = Kind::socket;
        break;
    default:
        f.kind = Kind::client;
        break;
    }
    return f;
}

bool isNetworkError(const QString& text)
{
    static const std::array<QLatin1String, 11> markers = {
        QLatin1String("socketexception"),        QLatin1String("httpexception"),
        QLatin1String("timeoutexception"),       QLatin1String("handshakeexception"),
        QLatin1String("connection abort"),       QLatin1String("connection reset"),
        QLatin1String("connection closed"),      QLatin1String("connection refused"),
        QLatin1String("network is unreachable"), QLatin1String("failed host lookup"),
        QLatin1String("clientexception"),
    };
    // The markers are lower case, so folding the text is enough: "SocketException: refused"
    // contains "socketexception".
    const QString lower = text.toLower();
    for (const auto& m : markers) {
        if (lower.contains(m))
            return true;
    }
    return false;
}

}  // namespace kv::core
