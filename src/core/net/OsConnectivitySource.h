#pragma once

#include "core/net/ConnectivitySource.h"

#include <QNetworkInformation>

namespace kv::core {

// ConnectivitySource on QNetworkInformation. Without a platform backend it never sends
// anything (one log line says so), and the health probe alone decides.
class OsConnectivitySource final : public ConnectivitySource {
    Q_OBJECT
public:
    explicit OsConnectivitySource(QObject* parent = nullptr);

    [[nodiscard]] bool isAvailable() const { return m_available; }

    [[nodiscard]] static QList<ConnectionKind> kindsFor(QNetworkInformation::Reachability reachability,
                                                        QNetworkInformation::TransportMedium medium);

private:
    void update();

    bool m_available = false;
};

}  // namespace kv::core
