#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace kv::room {

// What the room page needs of the camera broadcast's watch requests; the camera controller
// fills it in. Without one, there are no requests.
class WatchRequests : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString identity;
        QString displayName;
    };
    using QObject::QObject;
    [[nodiscard]] virtual QList<Request> pendingRequestsCopy() const = 0;
    virtual void approveWatch(const QString& identity) = 0;
    virtual void denyWatch(const QString& identity) = 0;
    [[nodiscard]] virtual bool isBroadcasting(const QString& identity) const = 0;

Q_SIGNALS:
    void changed();
};

}  // namespace kv::room
