#pragma once

#include <QNetworkReply>
#include <QString>

namespace kv::core {

// A failure below HTTP: no answer, a cut connection, a time-out, a bad TLS handshake.
// Its text begins with the kind's name, which is what isNetworkError and the crash
// report's fatal rule look for; Qt's own error strings carry no such marker.
struct NetworkFailure {
    enum class Kind { socket, timeout, handshake, client };

    Kind kind = Kind::client;
    QString detail;

    [[nodiscard]] QString text() const;  // "SocketException: Connection refused"

    // Classifies a reply that failed below HTTP; timedOut when our own limit aborted it.
    [[nodiscard]] static NetworkFailure fromReply(QNetworkReply::NetworkError code, const QString& errorString,
                                                  bool timedOut);
    // Whether an error code is a network-level failure (not an HTTP status error).
    [[nodiscard]] static bool isNetworkLevel(QNetworkReply::NetworkError code);
};

// Case-insensitive test for the eleven network markers.
[[nodiscard]] bool isNetworkError(const QString& text);

}  // namespace kv::core
