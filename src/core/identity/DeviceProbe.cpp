#include "core/identity/DeviceProbe.h"

#include "core/identity/DeviceIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include "core/identity/win/RegistryRead.h"
#include "core/identity/win/SystemInfo.h"
#endif

namespace kv::core {

namespace {

// sysfs and machine-id files are tiny; never read more than this of them.
constexpr qint64 kMaxSystemFile = 4096;

QString readSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(kMaxSystemFile)).trimmed();
}

QString joined(const QString& root, const QString& rel)
{
    return QDir::cleanPath(root + QLatin1Char('/') + rel);
}

// Whole disks that can carry a serial (no loop, RAM, zram, device-mapper or optical devices).
bool isPhysicalDiskName(const QString& name)
{
    static const QStringList skipped{QStringLiteral("loop"), QStringLiteral("ram"), QStringLiteral("zram"),
                                     QStringLiteral("dm-"), QStringLiteral("sr"), QStringLiteral("md"),
                                     QStringLiteral("nbd")};
    return std::none_of(skipped.begin(), skipped.end(), [&](const QString& p) { return name.startsWith(p); });
}

QString diskSerial(const QString& sysBlockDir)
{
    QString s = readSmallFile(sysBlockDir + QStringLiteral("/device/serial"));
    if (s.isEmpty())
        s = readSmallFile(sysBlockDir + QStringLiteral("/serial"));
    return s;
}

// The serial of the disk holding "/": the root mount's device number, up to its whole disk.
QString bootDiskSerial(const QString& root)
{
    QFile mounts(joined(root, QStringLiteral("proc/self/mountinfo")));
    if (mounts.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = mounts.read(1 << 20).split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 5 || f.at(4) != "/")
                continue;
            const QString dev = QString::fromLatin1(f.at(2));
            QString dir = QFileInfo(joined(root, QStringLiteral("sys/dev/block/") + dev)).canonicalFilePath();
            if (dir.isEmpty())
                break;
            if (QFileInfo::exists(dir + QStringLiteral("/partition")))
                dir = QFileInfo(dir).path();
            const QString s = diskSerial(dir);
            if (!s.isEmpty())
                return s;
            break;
        }
    }
    // No root mount found: the first physical disk by name.
    QDir block(joined(root, QStringLiteral("sys/block")));
    const QStringList names = block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (!isPhysicalDiskName(name))
            continue;
        const QString s = diskSerial(block.filePath(name));
        if (!s.isEmpty())
            return s;
    }
    return {};
}

std::optional<DeviceInfo> linuxDeviceInfo(const QString& root)
{
    DeviceInfo info;
    info.computerName = QSysInfo::machineHostName();
    if (info.computerName.isEmpty())
        return std::nullopt;
    info.machineId = readSmallFile(joined(root, QStringLiteral("etc/machine-id")));
    if (info.machineId.isEmpty())
        info.machineId = readSmallFile(joined(root, QStringLiteral("var/lib/dbus/machine-id")));
    return info;
}

QCoro::Task<QString> linuxSmbiosUuid(QString root)
{
    co_return readSmallFile(joined(root, QStringLiteral("sys/class/dmi/id/product_uuid")));
}

QCoro::Task<QString> linuxSerials(QString root)
{
    // DMI serials are often readable by root only; an unreadable one is simply empty.
    const QString b = readSmallFile(joined(root, QStringLiteral("sys/class/dmi/id/board_serial")));
    const QString s = readSmallFile(joined(root, QStringLiteral("sys/class/dmi/id/product_serial")));
    const QString d = bootDiskSerial(root);
    co_return QStringLiteral("B=%1\nS=%2\nD=%3\n").arg(b, s, d);
}

#ifdef Q_OS_WIN
std::optional<DeviceInfo> windowsDeviceInfo()
{
    const auto name = kv::win::computerName();
    if (!name || name->empty())
        return std::nullopt;
    DeviceInfo info;
    info.computerName = QString::fromStdString(*name);
    info.machineId = QString::fromStdString(
        kv::win::readLocalMachineString(L"SOFTWARE\\Microsoft\\SQMClient", L"MachineId").value_or(std::string()));
    return info;
}

QCoro::Task<QString> windowsSmbiosUuid()
{
    const QStringList args{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-Command"),
                           QStringLiteral("(Get-CimInstance -ClassName Win32_ComputerSystemProduct).UUID")};
    co_return co_await DeviceIdentity::runPowerShell(args);
}

QCoro::Task<QString> windowsSerials()
{
    const QStringList args{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-Command"),
                           DeviceIdentity::serialScript()};
    co_return co_await DeviceIdentity::runPowerShell(args);
}
#endif

}  // namespace

DeviceProbe DeviceProbe::linuxFiles(const QString& root)
{
    DeviceProbe p;
    p.deviceInfo = [root] { return linuxDeviceInfo(root); };
    p.smbiosUuidText = [root] { return linuxSmbiosUuid(root); };
    p.serialText = [root] { return linuxSerials(root); };
    return p;
}

DeviceProbe DeviceProbe::system()
{
#ifdef Q_OS_WIN
    DeviceProbe p;
    p.deviceInfo = [] { return windowsDeviceInfo(); };
    p.smbiosUuidText = [] { return windowsSmbiosUuid(); };
    p.serialText = [] { return windowsSerials(); };
    return p;
#else
    return linuxFiles(QStringLiteral("/"));
#endif
}

}  // namespace kv::core
