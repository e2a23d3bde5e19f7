/*
 * Lists, selects and restores audio devices, and reads and writes volumes, over three borrowed
 * services. The ids saved by selectInput() and selectOutput() are what restoreAudioDevices() looks
 * up later, and the saved input id also tells the host which microphone the volume and peak calls
 * mean. Coroutines that wait first copy the references they need into locals, because the service
 * object may be gone when they resume. Errors caught here become a default, an empty result or no
 * action.
 */
#include "room/AudioDeviceService.h"

#include "core/async/Spawn.h"
#include "core/host/NativeHost.h"
#include "core/settings/Preferences.h"
#include "room/sfu/MediaDevices.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcAudio, "kv.room.audio")

QString key(const char* k) { return QString::fromLatin1(k); }

std::optional<QString> savedId(core::Preferences& preferences, const char* k)
{
    try {
        auto v = preferences.string(key(k));
        // An empty stored id counts as none, and so does a failed read, so callers have a single
        // "nothing saved" case to handle.
        if (v && !v->isEmpty())
            return v;
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّرت قراءة جهاز الصوت المحفوظ: " + core::currentExceptionText();
    }
    return std::nullopt;
}

// Method and arguments are taken by value so that the coroutine frame owns them while the host
// call is pending; the host is only referenced and must outlive the call.
QCoro::Task<QVariant> callAudio(core::NativeHost& host, QString method, QVariantMap arguments)
{
    co_return co_await host.invoke(QString::fromLatin1(core::NativeHost::kAudio), std::move(method),
                                   std::move(arguments));
}

QCoro::Task<QList<sfu::MediaDevice>> listKind(sfu::MediaDevices& devices, sfu::MediaDeviceKind kind)
{
    try {
        co_return co_await devices.devices(kind);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّر تعداد أجهزة الصوت: " + core::currentExceptionText();
    }
    // After a failure the caller gets an empty list and cannot tell it from a machine without such
    // devices; the difference is only in the log.
    co_return QList<sfu::MediaDevice>{};
}
}  // namespace

QCoro::Task<double> AudioDeviceService::loadAppVolume()
{
    core::Preferences& preferences = m_preferences;
    try {
        const auto v = preferences.real(key(kAppVolumeKey));
        // Stored values are not trusted to be in range: 1.3 becomes 1.0 and -0.2 becomes 0.0. NaN
        // is tested separately because clamping would not remove it; it falls through to full
        // volume, as does a missing value.
        if (v && std::isfinite(*v))
            co_return std::clamp(*v, 0.0, 1.0);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🔊 تعذّرت قراءة مستوى التطبيق: " + core::currentExceptionText();
    }
    co_return 1.0;
}

QCoro::Task<> AudioDeviceService::saveAppVolume(double volume)
{
    core::Preferences& preferences = m_preferences;
    try {
        // A value that is not finite is stored as 1.0, not skipped, so it replaces the volume
        // saved before.
        preferences.setReal(key(kAppVolumeKey), std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🔊 تعذّر حفظ مستوى التطبيق: " + core::currentExceptionText();
    }
    co_return;
}

QCoro::Task<QList<sfu::MediaDevice>> AudioDeviceService::listInputs()
{
    sfu::MediaDevices& devices = m_devices;
    co_return co_await listKind(devices, sfu::MediaDeviceKind::audioInput);
}

QCoro::Task<QList<sfu::MediaDevice>> AudioDeviceService::listOutputs()
{
    sfu::MediaDevices& devices = m_devices;
    co_return co_await listKind(devices, sfu::MediaDeviceKind::audioOutput);
}

QCoro::Task<> AudioDeviceService::selectInput(sfu::MediaDevice device)
{
    // These locals live in the coroutine frame, while the members disappear with the service
    // object, which need not last until the selection finishes.
    sfu::MediaDevices& devices = m_devices;
    core::Preferences& preferences = m_preferences;
    try {
        co_await devices.selectAudioInput(device);
        // Written only after the selection succeeded: if that throws, the previously saved id
        // stays and is the one restored next time.
        preferences.setString(key(kInputKey), device.deviceId);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّر اختيار المايك: " + core::currentExceptionText();
    }
}

QCoro::Task<> AudioDeviceService::selectOutput(sfu::MediaDevice device)
{
    sfu::MediaDevices& devices = m_devices;
    core::Preferences& preferences = m_preferences;
    try {
        co_await devices.selectAudioOutput(device);
        // Same order as for the input: a failed selection leaves the saved output unchanged.
        preferences.setString(key(kOutputKey), device.deviceId);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّر اختيار مخرج الصوت: " + core::currentExceptionText();
    }
}

QCoro::Task<std::optional<QString>> AudioDeviceService::savedInputId()
{
    co_return savedId(m_preferences, kInputKey);
}

QCoro::Task<> AudioDeviceService::setMicVolume(double level)
{
    core::NativeHost& host = m_host;
    // Read before the wait, while the members are still reachable. Without a saved input the host
    // receives an empty id.
    const QString id = savedId(m_preferences, kInputKey).value_or(QString());
    try {
        QVariantMap args{{QStringLiteral("deviceId"), id},
                         {QStringLiteral("level"), std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 1.0}};
        (void)co_await callAudio(host, QStringLiteral("setMicVolume"), std::move(args));
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّر ضبط مستوى المايك: " + core::currentExceptionText();
    }
}

QCoro::Task<std::optional<double>> AudioDeviceService::getMicVolume()
{
    core::NativeHost& host = m_host;
    const QString id = savedId(m_preferences, kInputKey).value_or(QString());
    try {
        QVariantMap args{{QStringLiteral("deviceId"), id}};
        const QVariant answer = co_await callAudio(host, QStringLiteral("getMicVolume"), std::move(args));
        bool ok = false;
        const double v = answer.toDouble(&ok);
        // An answer that cannot be converted, such as an invalid QVariant, is thrown into the
        // handler below, so it is logged and gives no value just like a failed call.
        if (!ok || !std::isfinite(v))
            throw std::runtime_error("getMicVolume: the answer is not a number");
        co_return std::clamp(v, 0.0, 1.0);
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّرت قراءة مستوى المايك: " + core::currentExceptionText();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<double>> AudioDeviceService::getMicPeak()
{
    core::NativeHost& host = m_host;
    const QString id = savedId(m_preferences, kInputKey).value_or(QString());
    try {
        QVariantMap args{{QStringLiteral("deviceId"), id}};
        const QVariant answer = co_await callAudio(host, QStringLiteral("getMicPeak"), std::move(args));
        bool ok = false;
        const double v = answer.toDouble(&ok);
        // Only the top is limited: 1.2 gives 1.0, while a negative value passes unchanged. Unlike
        // in getMicVolume(), a failed call or an unusable answer leaves no log line.
        if (ok && std::isfinite(v))
            co_return std::min(v, 1.0);
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<> AudioDeviceService::restoreAudioDevices()
{
    sfu::MediaDevices& devices = m_devices;
    const auto input = savedId(m_preferences, kInputKey);
    const auto output = savedId(m_preferences, kOutputKey);
    // With nothing saved the devices are not even listed.
    if (!input && !output)
        co_return;
    try {
        QList<sfu::MediaDevice> all;
        for (auto kind : {sfu::MediaDeviceKind::audioInput, sfu::MediaDeviceKind::audioOutput})
            all += co_await devices.devices(kind);
        // Inputs and outputs share one list, so the kind must match as well as the id.
        auto find = [&all](sfu::MediaDeviceKind kind, const QString& id) -> std::optional<sfu::MediaDevice> {
            for (const auto& d : all)
                if (d.kind == kind && d.deviceId == id)
                    return d;
            return std::nullopt;
        };
        // A saved device that is gone is skipped; its preference stays for when it returns.
        if (input) {
            // Selects on the device service directly, so no preference is rewritten. One try
            // covers both devices: an exception while listing or while selecting the input ends
            // the restore before the output is reached.
            if (auto d = find(sfu::MediaDeviceKind::audioInput, *input))
                co_await devices.selectAudioInput(*d);
        }
        if (output) {
            if (auto d = find(sfu::MediaDeviceKind::audioOutput, *output))
                co_await devices.selectAudioOutput(*d);
        }
    } catch (...) {
        qCWarning(lcAudio).noquote() << "🎚️ تعذّر تطبيق أجهزة الصوت المحفوظة: " + core::currentExceptionText();
    }
}

}  // namespace kv::room
