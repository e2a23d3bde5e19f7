#pragma once

#include "core/async/Scope.h"
#include "core/host/MicPeakMeter.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kv::core {

class Scheduler;

// The host channels of the desktop shell ("kavelund/power" ...): one method call with an
// argument map. On Windows the power channel keeps the machine awake; elsewhere a call is a
// logged no-op. The audio channel sets and reads the microphone's level and peak: on Windows
// through the audio endpoint API, elsewhere as the capture path's gain and a GStreamer meter.
// The last call is kept so tests can read what was asked.
class NativeHost final {
public:
    struct Request {
        QString channel;
        QString method;
        QVariantMap arguments;
    };

    static constexpr const char* kPower = "kavelund/power";
    static constexpr const char* kAudio = "kavelund/audio";

    // scheduler: the meter's idle stop (none: Qt timers); sources: the meter's inputs (none:
    // the system's default input whatever the id).
    explicit NativeHost(Scheduler* scheduler = nullptr, MicPeakMeter::SourceFactory sources = {});
    ~NativeHost();
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;

    // Where the meter takes an input from; set once the device service is there.
    void setMicSources(MicPeakMeter::SourceFactory sources);

    // Fails with std::runtime_error for a method the channel does not know or a failed call.
    QCoro::Task<QVariant> invoke(QString channel, QString method, QVariantMap arguments);

    [[nodiscard]] const std::optional<Request>& lastRequest() const { return m_last; }
    [[nodiscard]] int requestCount() const { return m_count; }

private:
    QVariant call(const Request& request);
    QVariant callAudio(const Request& request);
    MicPeakMeter& meter();

    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler* m_scheduler;
    MicPeakMeter::SourceFactory m_sources;
    std::unique_ptr<MicPeakMeter> m_meter;
    std::optional<Request> m_last;
    int m_count = 0;
};

extern const Provider<NativeHost> nativeHostProvider;

}  // namespace kv::core
