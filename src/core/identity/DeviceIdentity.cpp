#include "core/identity/DeviceIdentity.h"

#include "core/settings/Preferences.h"
#include "core/settings/SettingsProviders.h"
#include "core/async/Spawn.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTimeZone>
#include <QWidget>

#include <qcoro/qcoroprocess.h>

#include <array>
#include <memory>

#ifdef Q_OS_WIN
#include "core/identity/win/SystemInfo.h"
#endif

Q_LOGGING_CATEGORY(lcDevice, "kv.device")

namespace kv::core {

const Provider<DeviceIdentity> deviceIdentityProvider{
    "deviceIdentity", [](Scope& s) { return std::make_unique<DeviceIdentity>(s.read(preferencesProvider)); }};

DeviceIdentity::DeviceIdentity(Preferences& preferences, DeviceProbe probe, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_probe(std::move(probe))
{
}

DeviceIdentity::~DeviceIdentity() = default;

QCoro::Task<QString> DeviceIdentity::installId()
{
    if (m_installId) {
        // A const reference: QCoro's co_return moves out of a non-const lvalue.
        const QString& cached = *m_installId;
        co_return cached;
    }
    if (!m_installIdPending.isValid() || m_installIdPending.failed())
        m_installIdPending = SharedTask<QString>(readOrMakeInstallId());
    const SharedTask<QString> pending = m_installIdPending;
    co_return co_await pending.get();
}

QCoro::Task<QString> DeviceIdentity::readOrMakeInstallId()
{
    QString id = m_preferences.string(QString::fromLatin1(kInstallIdKey)).value_or(QString());
    if (id.isEmpty()) {
        id = newInstallId();
        // Throws on a failed write; the shared call then fails and the next call makes a new one.
        m_preferences.setString(QString::fromLatin1(kInstallIdKey), id);
    }
    m_installId = id;
    co_return id;
}

QString DeviceIdentity::newInstallId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<unsigned char, 16> b{};
    for (std::size_t i = 0; i < 16; ++i)
        b[i] = static_cast<unsigned char>((words[i / 4] >> ((i % 4) * 8)) & 0xFF);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) + 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) + 0x80);
    const QString hex = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())).toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-') +
           hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

QCoro::Task<DeviceAnchors> DeviceIdentity::anchors()
{
    if (!m_anchors.isValid())
        m_anchors = SharedTask<DeviceAnchors>(collectAnchors());
    const SharedTask<DeviceAnchors> pending = m_anchors;
    co_return co_await pending.get();
}

QCoro::Task<DeviceAnchors> DeviceIdentity::collectAnchors()
{
    DeviceAnchors a;
    QPointer<DeviceIdentity> self(this);
    try {
        a.put(QStringLiteral("platform"), QStringLiteral("windows"));
        a.put(QStringLiteral("os"), QStringLiteral("windows"));
        a.put(QStringLiteral("osVersion"),
              QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QLatin1Char(')'));
        a.put(QStringLiteral("locale"), QLocale::system().name());

        const std::optional<DeviceInfo> info = m_probe.deviceInfo ? m_probe.deviceInfo() : std::nullopt;
        if (info) {
            a.put(QStringLiteral("model"), info->computerName);
            if (!info->machineId.isEmpty())
                a.put(QStringLiteral("machineId"), info->machineId);
        } else {
            a.put(QStringLiteral("model"), QSysInfo::machineHostName());
        }

        const std::optional<QString> hw = co_await hardwareId();
        if (!self)
            co_return a;
        if (hw && !hw->isEmpty())
            a.put(QStringLiteral("hwId"), *hw);

        const DeviceAnchors strong = co_await strongAnchors();
        if (!self)
            co_return a;
        a.merge(strong);

        QStringList ids;
        for (const QString& k : a.keys()) {
            if (k.endsWith(QStringLiteral("Id")))
                ids << k;
        }
        qCInfo(lcDevice).noquote() << QStringLiteral("🔩 device anchors: [") + ids.join(QStringLiteral(", ")) +
                                          QLatin1Char(']');

        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* w : tops) {
            if (w->isWindow() && w->isVisible()) {
                const double ratio = w->devicePixelRatioF();
                a.put(QStringLiteral("screen"), screenText(w->width() * ratio, w->height() * ratio, ratio));
                break;
            }
        }

        const QByteArray zone = QTimeZone::systemTimeZoneId();
        const bool utc = zone == "UTC" || zone == "Etc/UTC" || zone == "Etc/UCT" || zone == "Universal";
        a.put(QStringLiteral("timezone"),
              utc ? QStringLiteral("UTC") : QDateTime::currentDateTime().timeZoneAbbreviation());
    } catch (...) {
        qCWarning(lcDevice).noquote() << "device anchors stopped early:" << currentExceptionText();
    }
    co_return a;
}

QCoro::Task<std::optional<QString>> DeviceIdentity::hardwareId()
{
    if (m_hardwareId) {
        const std::optional<QString>& cached = m_hardwareId;
        co_return cached;
    }
    QPointer<DeviceIdentity> self(this);
    std::optional<QString> found;
    try {
        QString raw;
        if (m_probe.smbiosUuidText)
            raw = co_await m_probe.smbiosUuidText();
        if (!self)
            co_return std::nullopt;
        found = smbiosHardwareId(raw);
    } catch (...) {
        found.reset();
    }
    const std::optional<DeviceInfo> info = m_probe.deviceInfo ? m_probe.deviceInfo() : std::nullopt;
    if (!info) {
        // A UUID already found stands; only the fallback needed the device information.
        if (!found)
            qCWarning(lcDevice).noquote() << "hardwareId failed: device information unavailable";
    } else if (!found && !info->machineId.isEmpty()) {
        found = info->machineId;
    }
    if (found)
        m_hardwareId = found;
    co_return found;
}

QCoro::Task<DeviceAnchors> DeviceIdentity::strongAnchors()
{
    QString out;
    try {
        if (m_probe.serialText)
            out = co_await m_probe.serialText();
    } catch (...) {
        qCWarning(lcDevice).noquote() << "strongAnchors failed: " + currentExceptionText();
        co_return DeviceAnchors{};
    }
    co_return parseSerialAnchors(out);
}

QString DeviceIdentity::serialScript()
{
    return QStringLiteral(
        "$ErrorActionPreference='SilentlyContinue'\n"
        "$b=(Get-CimInstance Win32_BaseBoard | Select-Object -First 1).SerialNumber\n"
        "$s=(Get-CimInstance Win32_BIOS | Select-Object -First 1).SerialNumber\n"
        "$d=(Get-Disk | Where-Object IsBoot -eq $true | Select-Object -First 1).SerialNumber\n"
        "if(-not $d){$d=(Get-CimInstance Win32_DiskDrive | Sort-Object Index | Select-Object -First 1).SerialNumber}\n"
        "\"B=$b\"; \"S=$s\"; \"D=$d\"\n");
}

QString DeviceIdentity::powerShellPath()
{
#ifdef Q_OS_WIN
    const auto dir = kv::win::systemDirectory();
    if (!dir || dir->empty())
        return {};
    return QString::fromStdString(*dir) + QStringLiteral("\\WindowsPowerShell\\v1.0\\powershell.exe");
#else
    return {};
#endif
}

QCoro::Task<QString> DeviceIdentity::runPowerShell(QStringList arguments, std::chrono::milliseconds limit)
{
    const QString program = powerShellPath();
    if (program.isEmpty())
        co_return QString();
    co_return co_await runProcess(program, std::move(arguments), limit);
}

QCoro::Task<QString> DeviceIdentity::runProcess(QString program, QStringList arguments,
                                                std::chrono::milliseconds limit)
{
    // A program that cannot start would only be noticed at the time limit.
    if (!QFileInfo(program).isExecutable())
        co_return QString();
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // Started in its own folder, so nothing in the caller's current folder is picked up.
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray output;
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, process.get(),
                     [&output, p = process.get()] { output += p->readAllStandardOutput(); });
    process->start();
    const bool started = co_await qCoro(*process).waitForStarted(limit);
    if (!started)
        co_return QString();
    const bool finished = co_await qCoro(*process).waitForFinished(limit);
    if (!finished) {
        qCWarning(lcDevice).noquote() << "process over its time limit, stopped:" << QFileInfo(program).fileName();
        process->kill();
        (void)co_await qCoro(*process).waitForFinished(std::chrono::milliseconds(2000));
    }
    output += process->readAllStandardOutput();
    QObject::disconnect(process.get(), nullptr, nullptr, nullptr);
    co_return QString::fromLocal8Bit(output);
}

bool DeviceIdentity::isJunkSerial(const std::optional<QString>& value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    if (trimmed.size() < 5)
        return true;
    const QString lower = trimmed.toLower();
    static const std::array<const char*, 16> phrases{
        "default string", "to be filled", "o.e.m",        "oem",           "none",    "not specified",
        "not applicable", "n/a",          "system serial", "base board serial", "invalid", "unknown",
        "serial number",  "chassis serial", "not available", "empty"};
    for (const char* p : phrases) {
        if (lower.contains(QLatin1String(p)))
            return true;
    }
    QString compact;
    for (const QChar c : lower) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.') ||
            c == QLatin1Char(':'))
            continue;
        compact.append(c);
    }
    if (compact.isEmpty())
        return true;
    QSet<QChar> distinct(compact.begin(), compact.end());
    if (distinct.size() < 3)
        return true;
    return compact == QStringLiteral("0123456789") || compact == QStringLiteral("123456789") ||
           compact == QStringLiteral("1234567890");
}

QString DeviceIdentity::hashAnchor(const QString& kind, const QString& value)
{
    const QByteArray text = QByteArrayLiteral("kavelund|") + kind.toUtf8() + QByteArrayLiteral("||") + value.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

DeviceAnchors DeviceIdentity::parseSerialAnchors(const QString& output)
{
    QHash<QChar, QString> values;
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& line : lines) {
        if (line.indexOf(QLatin1Char('=')) != 1)
            continue;
        values.insert(line.at(0), line.mid(2).trimmed());
    }
    const QString b = values.value(QLatin1Char('B'));
    const QString s = values.value(QLatin1Char('S'));
    const QString d = values.value(QLatin1Char('D'));
    const bool bOk = !isJunkSerial(b);
    const bool sOk = !isJunkSerial(s);
    DeviceAnchors out;
    if (bOk || sOk) {
        const QString board = (bOk ? b.toUpper() : QString()) + QLatin1Char('|') + (sOk ? s.toUpper() : QString());
        out.put(QStringLiteral("boardId"), hashAnchor(QStringLiteral("board"), board));
    }
    if (!isJunkSerial(d))
        out.put(QStringLiteral("diskId"), hashAnchor(QStringLiteral("disk"), d.toUpper()));
    return out;
}

std::optional<QString> DeviceIdentity::smbiosHardwareId(const QString& output)
{
    const QString uuid = output.trimmed().toUpper();
    static const QRegularExpression shape(QStringLiteral("^[0-9A-F-]{36}$"));
    if (uuid.size() != 36 || uuid == QStringLiteral("00000000-0000-0000-0000-000000000000") ||
        !shape.match(uuid).hasMatch())
        return std::nullopt;
    return QStringLiteral("smbios:") + uuid;
}

QString DeviceIdentity::screenText(double width, double height, double ratio)
{
    QString r = QString::number(ratio, 'g', 15);
    if (!r.contains(QLatin1Char('.')) && !r.contains(QLatin1Char('e')))
        r += QStringLiteral(".0");
    return QString::number(static_cast<qint64>(width)) + QLatin1Char('x') +
           QString::number(static_cast<qint64>(height)) + QLatin1Char('@') + r;
}

}  // namespace kv::core
