#pragma once

#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace kv::room::sfu {

// An incoming byte stream, handed to the topic's handler when its header arrives. The
// bytes are kept until read; more bytes than the header announced fail the stream.
class ByteStreamReader final : public QObject, public std::enable_shared_from_this<ByteStreamReader> {
    Q_OBJECT
public:
    ByteStreamReader(ByteStreamInfo info, QString senderIdentity);
    ~ByteStreamReader() override;

    [[nodiscard]] const ByteStreamInfo& info() const { return m_info; }
    // Empty when the server itself sent the stream.
    [[nodiscard]] const QString& senderIdentity() const { return m_sender; }
    [[nodiscard]] qint64 received() const { return m_data.size(); }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    // All bytes once the stream ended; SfuError when it failed or the limit passed first.
    QCoro::Task<QByteArray> readAll(std::chrono::milliseconds limit);

    // The feeding side (the room implementation). append returns false when the stream
    // failed, now or before.
    bool append(const QByteArray& chunk);
    void finish();
    void fail(const QString& why);

Q_SIGNALS:
    void chunkReceived(const QByteArray& chunk);
    void ended();

private:
    ByteStreamInfo m_info;
    QString m_sender;
    QByteArray m_data;
    bool m_done = false;
    std::optional<QString> m_error;
};

}  // namespace kv::room::sfu
