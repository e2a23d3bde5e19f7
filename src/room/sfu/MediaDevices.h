#pragma once

#include "room/sfu/SfuTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace kv::room::sfu {

// The machine's audio and video devices, the choice of input and output, and the
// speakerphone switch. devicesChanged is the device-change stream.
class MediaDevices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaDevices() override;

    virtual QCoro::Task<QList<MediaDevice>> devices(MediaDeviceKind kind) = 0;
    virtual QCoro::Task<> selectAudioInput(MediaDevice device) = 0;
    virtual QCoro::Task<> selectAudioOutput(MediaDevice device) = 0;
    virtual QCoro::Task<> setSpeakerphoneOn(bool on) = 0;
    // The audio input and output chosen now; none: the system's default.
    [[nodiscard]] virtual std::optional<QString> audioInputId() const = 0;
    [[nodiscard]] virtual std::optional<QString> audioOutputId() const = 0;

Q_SIGNALS:
    void devicesChanged();
};

}  // namespace kv::room::sfu
