/*
 * Runs a Janus process for one test on a config rewritten from the Debian files. start() picks a
 * port first, since writeConfig() puts it into the WebSocket config, then launches the process and
 * watches its output for the line that says a server has started. The output gathers in m_log,
 * which also holds the reason when a config file is missing or the process cannot be launched.
 * url() builds on the same port, so it means something only after start(). The destructor ends the
 * process before the temporary folder goes.
 */
#include "PrivateJanus.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>

namespace kv::test {

namespace {

const QString kDebianConfigs = QStringLiteral("/etc/janus");
const QString kJanusLib = QStringLiteral("/usr/lib/x86_64-linux-gnu/janus");

// Listening on port 0 makes the system choose an unused port. The server closes on return, which
// frees that port for Janus to bind. 0 means failure, and start() tests for it.
quint16 freePort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// A file that cannot be opened and a file with nothing in it both give an empty string, so callers
// test isEmpty().
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    // The count is compared in UTF-8 bytes, not in QString characters: "é" is one character but
    // two bytes. A short write therefore counts as failure, and an empty text succeeds with 0 ==
    // 0.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Every library in a Janus folder but the ones kept, as a "disable" list.
QString disableAllBut(const QString& folder, const QStringList& keep)
{
    // With an empty keep list every library is named. With libjanus_a.so and libjanus_b.so in the
    // folder and the second one kept, the result is "libjanus_a.so".
    QStringList off;
    const QStringList libs = QDir(kJanusLib + QLatin1Char('/') + folder).entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& lib : libs)
        if (!keep.contains(lib))
            off.append(lib);
    return off.join(QLatin1Char(','));
}

// Puts a line first inside the named top-level block ("nat: {" ...).
void addToBlock(QString& config, const QString& block, const QString& line)
{
    // The multiline option lets ^ match at any line start, so an indented or commented-out block
    // is not taken for the opener. If none matches, the block is appended at the end of the file.
    const QRegularExpression opener(QStringLiteral("^%1:\\s*\\{").arg(block), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = opener.match(config);
    if (m.hasMatch())
        config.insert(m.capturedEnd(), QStringLiteral("\n\t") + line);
    else
        config.append(QStringLiteral("\n%1: {\n\t%2\n}\n").arg(block, line));
}

}  // namespace

PrivateJanus::~PrivateJanus()
{
    // The wait belongs in this body: m_log is destroyed before m_process, and the output handler
    // still appends to it while the process shuts down. After five seconds without an exit, kill()
    // follows.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
}

bool PrivateJanus::namespaceReady()
{
    const auto addresses = QNetworkInterface::allAddresses();
    return addresses.contains(QHostAddress(QStringLiteral("127.0.0.2")));
}

bool PrivateJanus::writeConfig()
{
    const QString dir = m_dir.path();
    QString core = readFile(kDebianConfigs + QStringLiteral("/janus.jcfg"));
    QString videoroom = readFile(kDebianConfigs + QStringLiteral("/janus.plugin.videoroom.jcfg"));
    QString ws = readFile(kDebianConfigs + QStringLiteral("/janus.transport.websockets.jcfg"));
    if (core.isEmpty() || ws.isEmpty()) {
        m_log = QStringLiteral("Debian's Janus configuration is missing (install the package janus)");
        return false;
    }
    // Points Janus at the temporary folder, where the rewritten plugin and transport files lie,
    // instead of the installed one.
    core.replace(QRegularExpression(QStringLiteral("configs_folder\\s*=\\s*\"[^\"]*\"")),
                 QStringLiteral("configs_folder = \"%1\"").arg(dir));
    core.replace(QRegularExpression(QStringLiteral("\\n\\s*admin_secret\\s*=[^\\n]*")), QString());
    addToBlock(core, QStringLiteral("nat"), QStringLiteral("ice_enforce_list = \"127.0.0.2\""));
    addToBlock(core, QStringLiteral("nat"), QStringLiteral("ignore_mdns = true"));
    addToBlock(core, QStringLiteral("plugins"),
               QStringLiteral("disable = \"%1\"").arg(disableAllBut(QStringLiteral("plugins"), {QStringLiteral("libjanus_videoroom.so")})));
    addToBlock(core, QStringLiteral("transports"),
               QStringLiteral("disable = \"%1\"").arg(disableAllBut(QStringLiteral("transports"), {QStringLiteral("libjanus_websockets.so")})));
    addToBlock(core, QStringLiteral("loggers"),
               QStringLiteral("disable = \"%1\"").arg(disableAllBut(QStringLiteral("loggers"), {})));
    addToBlock(core, QStringLiteral("events"), QStringLiteral("broadcast = false"));
    addToBlock(core, QStringLiteral("events"),
               QStringLiteral("disable = \"%1\"").arg(disableAllBut(QStringLiteral("events"), {})));

    // The port must already be in m_port here. A changed number in the file is no problem, as the
    // pattern takes any run of digits.
    ws.replace(QRegularExpression(QStringLiteral("ws_port\\s*=\\s*\\d+")), QStringLiteral("ws_port = %1").arg(m_port));
    addToBlock(ws, QStringLiteral("general"), QStringLiteral("ws_ip = \"127.0.0.1\""));
    ws.replace(QRegularExpression(QStringLiteral("admin_ws\\s*=\\s*true")), QStringLiteral("admin_ws = false"));

    // The demo rooms of the Debian file are not needed; the room is made by the test.
    const qsizetype firstRoom = videoroom.indexOf(QRegularExpression(QStringLiteral("^room-"), QRegularExpression::MultilineOption));
    if (firstRoom >= 0)
        videoroom.truncate(firstRoom);

    // The && chain stops at the first file that fails, and start() then launches nothing.
    return writeFile(dir + QStringLiteral("/janus.jcfg"), core) &&
           writeFile(dir + QStringLiteral("/janus.transport.websockets.jcfg"), ws) &&
           writeFile(dir + QStringLiteral("/janus.plugin.videoroom.jcfg"), videoroom);
}

bool PrivateJanus::start()
{
    m_port = freePort();
    if (!m_dir.isValid() || m_port == 0 || !writeConfig())
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // m_log grows only while Qt handles the process's events, so the wait in start() must let them
    // run.
    QObject::connect(m_process.get(), &QProcess::readyRead, [this] {
        m_log += QString::fromUtf8(m_process->readAll());
    });
    m_process->start(QStringLiteral("janus"),
                     {QStringLiteral("-C"), m_dir.path() + QStringLiteral("/janus.jcfg"), QStringLiteral("-F"),
                      m_dir.path(), QStringLiteral("-o"), QStringLiteral("-d"), QStringLiteral("4")});
    if (!m_process->waitForStarted(5000)) {
        m_log += QStringLiteral("janus did not start: ") + m_process->errorString();
        return false;
    }
    const bool ready = waitUntil(
        [this] {
            return m_log.contains(QStringLiteral("server started (port"), Qt::CaseInsensitive) ||
                   m_process->state() == QProcess::NotRunning;
        },
        std::chrono::seconds(10));
    // The wait also ends when Janus exits early, which would otherwise cost the full ten seconds.
    // The state check turns that case into false.
    return ready && m_process->state() == QProcess::Running;
}

QUrl PrivateJanus::url() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_port));
}

}  // namespace kv::test
