/*
 * Answers named host requests, each a channel, a method and a map of arguments. invoke() records
 * the request, then call() serves the power channel itself and passes audio to callAudio(). On
 * Windows the work goes to the system's own endpoints; elsewhere the volume is a gain kept in
 * MicGains and the peak comes from a MicPeakMeter built on first use. Every failure, an unknown
 * method included, is a std::runtime_error.
 */
#include "core/host/NativeHost.h"

#include "core/async/QtScheduler.h"
#include "core/host/MicGains.h"

#include <QLoggingCategory>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "core/host/win/AudioEndpoint.h"
#include "core/host/win/ExecutionState.h"
#endif

#include <algorithm>
#include <cmath>

#include <stdexcept>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcHost, "kv.host")
}

const Provider<NativeHost> nativeHostProvider{
    "nativeHost", [](Scope& s) { return std::make_unique<NativeHost>(&s.read(schedulerProvider)); }};

NativeHost::NativeHost(Scheduler* scheduler, MicPeakMeter::SourceFactory sources)
    : m_scheduler(scheduler), m_sources(std::move(sources))
{
    // With no scheduler passed in, the host makes and owns one, so m_scheduler can be dereferenced
    // in meter().
    if (!m_scheduler) {
        m_ownScheduler = std::make_unique<QtScheduler>();
        m_scheduler = m_ownScheduler.get();
    }
}

NativeHost::~NativeHost() = default;

void NativeHost::setMicSources(MicPeakMeter::SourceFactory sources)
{
    m_sources = std::move(sources);
    // The meter holds its own copy of the factory, so it is dropped, which also stops its
    // pipeline. The next getMicPeak builds one with the new factory.
    m_meter.reset();
}

MicPeakMeter& NativeHost::meter()
{
    if (!m_meter)
        m_meter = std::make_unique<MicPeakMeter>(*m_scheduler, m_sources);
    return *m_meter;
}

QCoro::Task<QVariant> NativeHost::invoke(QString channel, QString method, QVariantMap arguments)
{
    Request request{std::move(channel), std::move(method), std::move(arguments)};
    // Recorded before the call runs, so a request that fails is remembered and counted as well.
    m_last = request;
    ++m_count;
    co_return call(request);
}

QVariant NativeHost::call(const Request& request)
{
    if (request.channel == QLatin1String(kPower) && request.method == QLatin1String("setKeepAwake")) {
        // A missing argument reads as false and so lifts the keep-awake request.
        const bool on = request.arguments.value(QStringLiteral("keepAwake")).toBool();
#ifdef Q_OS_WIN
        unsigned long code = 0;
        if (!win::setKeepAwake(on, &code))
            throw std::runtime_error("SetThreadExecutionState failed, error " + std::to_string(code));
#else
        qCInfo(lcHost).noquote() << "[host] keepAwake" << on << "(no power request on this system)";
#endif
        return {};
    }
    if (request.channel == QLatin1String(kAudio))
        return callAudio(request);
    // Also reached by the power channel for any method other than setKeepAwake.
    throw std::runtime_error("host: no method " + request.method.toStdString() + " on " +
                             request.channel.toStdString());
}

QVariant NativeHost::callAudio(const Request& request)
{
    const QVariant idValue = request.arguments.value(QStringLiteral("deviceId"));
    // An id that is not a string, or is absent, selects the default input; toString() alone would
    // turn a number 7 into the id "7".
    const QString deviceId = idValue.typeId() == QMetaType::QString ? idValue.toString() : QString();
    if (request.method == QLatin1String("setMicVolume")) {
        bool ok = false;
        const double raw = request.arguments.value(QStringLiteral("level")).toDouble(&ok);
        // A missing level fails here instead of passing as 0. Infinity and NaN are refused too, as
        // MicGains would turn them into full gain.
        if (!ok || !std::isfinite(raw))
            throw std::runtime_error("setMicVolume: level is not a number");
        const double level = std::clamp(raw, 0.0, 1.0);
#ifdef Q_OS_WIN
        long hr = 0;
        if (!win::setCaptureLevel(deviceId.toStdWString().c_str(), float(level), &hr))
            throw std::runtime_error("IAudioEndpointVolume failed, HRESULT " + std::to_string(hr));
#else
        // This stores the gain and signals it; the system's own volume is not touched.
        MicGains::instance().setLevel(deviceId, level);
#endif
        return {};
    }
    if (request.method == QLatin1String("getMicVolume")) {
#ifdef Q_OS_WIN
        long hr = 0;
        float level = 0;
        if (!win::captureLevel(deviceId.toStdWString().c_str(), &level, &hr))
            throw std::runtime_error("IAudioEndpointVolume failed, HRESULT " + std::to_string(hr));
        // Widened so that callers get a double on every platform.
        return double(level);
#else
        // An input whose level was never set reports 1.
        return MicGains::instance().level(deviceId);
#endif
    }
    if (request.method == QLatin1String("getMicPeak")) {
#ifdef Q_OS_WIN
        long hr = 0;
        float peak = 0;
        if (!win::capturePeak(deviceId.toStdWString().c_str(), &peak, &hr))
            throw std::runtime_error("IAudioMeterInformation failed, HRESULT " + std::to_string(hr));
        return double(peak);
#else
        // May be -1 until the first level arrives, and throws when the input cannot be opened.
        return meter().peak(deviceId);
#endif
    }
    throw std::runtime_error("host: no method " + request.method.toStdString() + " on " +
                             request.channel.toStdString());
}

}  // namespace kv::core
