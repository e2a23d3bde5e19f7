#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace kv::test {

// A Janus of the test's own: a private config folder (copies of the Debian files), only the
// VideoRoom plugin and the WebSocket transport on a free loopback port, no loggers, no event
// handlers, no STUN or TURN, and ICE only on 127.0.0.2 (the namespace's veth).
class PrivateJanus final {
public:
    PrivateJanus() = default;
    ~PrivateJanus();

    // Starts Janus and waits until its WebSocket transport listens; false with log() on failure.
    bool start();
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] QString log() const { return m_log; }
    [[nodiscard]] qint64 processId() const { return m_process ? m_process->processId() : 0; }

    // Whether this process runs where the media tests can (the namespace with 127.0.0.2).
    [[nodiscard]] static bool namespaceReady();

private:
    bool writeConfig();
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_log;
    quint16 m_port = 0;
};

}  // namespace kv::test
