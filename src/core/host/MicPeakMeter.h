#pragma once

#include "core/async/Scheduler.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;

namespace kv::core {

// The recent peak of one audio input on a 0..1 scale: a small monitor pipeline (source,
// level, fakesink) started on the first reading and stopped after 2 s without one.
class MicPeakMeter final : public QObject {
    Q_OBJECT
public:
    // Makes the source element of an input ("" = the system's default); none: no reading.
    using SourceFactory = std::function<GstElement*(const QString& deviceId)>;

    static constexpr std::chrono::milliseconds kIdleStop{2000};

    MicPeakMeter(Scheduler& scheduler, SourceFactory sources = {}, QObject* parent = nullptr);
    ~MicPeakMeter() override;

    // The last peak of that input, below 0 while there is none yet. Fails with
    // std::runtime_error when the input cannot be opened.
    double peak(const QString& deviceId);
    [[nodiscard]] bool running() const { return m_pipeline != nullptr; }

private:
    void startFor(const QString& deviceId);
    void stop();
    void armIdleStop();
    void onLevel(double peakDb);

    Scheduler& m_scheduler;
    SourceFactory m_sources;
    GstElement* m_pipeline = nullptr;
    QString m_deviceId;
    double m_peak = -1.0;
    std::unique_ptr<Scheduler::Pending> m_idle;
    std::shared_ptr<bool> m_alive;
};

}  // namespace kv::core
