/*
 * Turns the system's network signals into lists holding one ConnectionKind. Both signals lead to
 * update(), which reads the current state afresh, maps it with kindsFor() and hands it to the base
 * class's publish(), where repeats are dropped. Nothing is published on construction; the first
 * list comes with the first signal.
 */
#include "core/net/OsConnectivitySource.h"

#include <QLoggingCategory>

namespace kv::core {

Q_LOGGING_CATEGORY(lcOsNet, "kv.net.os")

OsConnectivitySource::OsConnectivitySource(QObject* parent) : ConnectivitySource(parent)
{
    // Only reachability is required of the backend; if it cannot tell the medium, kindsFor() gives
    // other.
    m_available = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!m_available || !info) {
        m_available = false;
        qCInfo(lcOsNet).noquote() << "[net] no connectivity notifications from the system; the health probe decides";
        return;
    }
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { update(); });
    connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { update(); });
}

void OsConnectivitySource::update()
{
    if (QNetworkInformation* info = QNetworkInformation::instance())
        publish(kindsFor(info->reachability(), info->transportMedium()));
}

QList<ConnectionKind> OsConnectivitySource::kindsFor(QNetworkInformation::Reachability reachability,
                                                     QNetworkInformation::TransportMedium medium)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    // Reachability outranks the medium: disconnected Wi-Fi gives none, not wifi.
    if (reachability == R::Disconnected)
        return {ConnectionKind::none};
    switch (medium) {
    case M::WiFi: return {ConnectionKind::wifi};
    case M::Ethernet: return {ConnectionKind::ethernet};
    case M::Cellular: return {ConnectionKind::mobile};
    case M::Bluetooth: return {ConnectionKind::bluetooth};
    default: return {ConnectionKind::other};
    }
}

}  // namespace kv::core
