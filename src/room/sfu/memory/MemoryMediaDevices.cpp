/*
 * Keeps a device list and the chosen input, output and speakerphone state in plain members, with
 * no hardware behind them. The coroutine operations call check() before they read or store a
 * choice, so in failing mode they throw and the earlier choice stays. Selecting tests the device's
 * kind, not whether it is in the list.
 */
#include "room/sfu/memory/MemoryMediaDevices.h"

#include "room/sfu/SfuError.h"

namespace kv::room::sfu {

MemoryMediaDevices::~MemoryMediaDevices() = default;

void MemoryMediaDevices::check(const QString& operation) const
{
    if (m_failing)
        throw SfuError(operation + QStringLiteral(": the device service failed"));
}

QCoro::Task<QList<MediaDevice>> MemoryMediaDevices::devices(MediaDeviceKind kind)
{
    check(QStringLiteral("devices"));
    QList<MediaDevice> out;
    for (const auto& d : m_devices) {
        if (d.kind == kind)
            out.append(d);
    }
    co_return out;
}

QCoro::Task<> MemoryMediaDevices::selectAudioInput(MediaDevice device)
{
    check(QStringLiteral("audio input"));
    if (device.kind != MediaDeviceKind::audioInput)
        throw SfuError(QStringLiteral("audio input: not an audio input device"));
    m_input = device;
    co_return;
}

QCoro::Task<> MemoryMediaDevices::selectAudioOutput(MediaDevice device)
{
    check(QStringLiteral("audio output"));
    if (device.kind != MediaDeviceKind::audioOutput)
        throw SfuError(QStringLiteral("audio output: not an audio output device"));
    m_output = device;
    co_return;
}

QCoro::Task<> MemoryMediaDevices::setSpeakerphoneOn(bool on)
{
    // Counted before the check, so a failed switch still raises the count while m_speaker keeps
    // its old value.
    ++m_switches;
    check(QStringLiteral("speakerphone"));
    m_speaker = on;
    co_return;
}

std::optional<QString> MemoryMediaDevices::audioInputId() const
{
    return m_input ? std::optional<QString>(m_input->deviceId) : std::nullopt;
}

std::optional<QString> MemoryMediaDevices::audioOutputId() const
{
    return m_output ? std::optional<QString>(m_output->deviceId) : std::nullopt;
}

void MemoryMediaDevices::setDevices(const QList<MediaDevice>& devices)
{
    // Stored before the signal, so slots that ask for devices see the new list. Selected devices
    // stay selected even when no longer listed.
    m_devices = devices;
    Q_EMIT devicesChanged();
}

}  // namespace kv::room::sfu
