#pragma once

#include "core/net/HttpResponse.h"
#include "core/net/NetworkFailure.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <utility>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace kv::core {

// A plain HTTP client over its own QNetworkAccessManager: sends one request with a time limit
// and reads the whole answer. It never throws; a request that got no answer gives the
// NetworkFailure. close() aborts everything in flight; later requests fail at once.
class HttpExchange final : public QObject {
    Q_OBJECT
public:
    using HeaderList = QList<std::pair<QByteArray, QByteArray>>;
    using Outcome = std::variant<HttpResponse, NetworkFailure>;

    struct Request {
        QByteArray verb = "GET";
        QUrl url;
        HeaderList headers;
        std::optional<QByteArray> body;
        // Covers sending and the status line with headers; the body then may not stall
        // longer than this between two reads.
        std::chrono::milliseconds limit{20000};
    };

    explicit HttpExchange(QObject* parent = nullptr);
    ~HttpExchange() override;

    QCoro::Task<Outcome> run(Request request);
    void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] int inFlight() const { return int(m_inFlight.size()); }

private:
    QNetworkReply* start(const Request& request);

    QNetworkAccessManager* m_nam;
    QList<QNetworkReply*> m_inFlight;
    bool m_closed = false;
};

}  // namespace kv::core
