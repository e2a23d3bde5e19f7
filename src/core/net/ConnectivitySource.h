#pragma once

#include "core/i18n/EnumText.h"

#include <QList>
#include <QObject>

#include <optional>

namespace kv::core {

enum class ConnectionKind { none, wifi, ethernet, mobile, bluetooth, other };

// The operating system's connectivity notifications: the list of connection kinds now in
// use, sent on each change. A value equal to the previous one is not sent again.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed(const QList<kv::core::ConnectionKind>& kinds);

protected:
    void publish(const QList<ConnectionKind>& kinds);

private:
    std::optional<QList<ConnectionKind>> m_last;
};

}  // namespace kv::core

KV_ENUM_INFO(kv::core, ConnectionKind, "none", "wifi", "ethernet", "mobile", "bluetooth", "other");
