#pragma once

#include "room/sfu/media/MediaDevice.h"

#include <QList>
#include <QObject>

namespace kv::room::sfu::media {

// Where device lists come from: GStreamer's device monitor, or a test's own list.
class DeviceSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual QList<MediaDevice> devices() const = 0;

Q_SIGNALS:
    void changed();
};

}  // namespace kv::room::sfu::media
