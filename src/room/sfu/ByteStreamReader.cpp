/*
 * Collects a stream's chunks up to its announced size and lets a coroutine wait for the whole. The
 * feeding side calls append() for each chunk and then finish() or fail(); the first end counts,
 * and later calls change nothing. Either end sets m_done before emitting ended(), so a waiting
 * readAll() wakes to a settled result.
 */
#include "room/sfu/ByteStreamReader.h"

#include "room/sfu/SfuError.h"

#include <qcoro/qcorosignal.h>

namespace kv::room::sfu {

ByteStreamReader::ByteStreamReader(ByteStreamInfo info, QString senderIdentity)
    : m_info(std::move(info)), m_sender(std::move(senderIdentity))
{
}

ByteStreamReader::~ByteStreamReader() = default;

QCoro::Task<QByteArray> ByteStreamReader::readAll(std::chrono::milliseconds limit)
{
    // Keeps the reader alive while suspended, which requires that a shared_ptr owns it.
    const auto keep = shared_from_this();
    if (!m_done)
        co_await qCoro(this, &ByteStreamReader::ended, limit);
    // The wait also ends at the limit. That does not fail the stream itself, so a later readAll()
    // can still succeed.
    if (!m_done)
        throw SfuError(QStringLiteral("byte stream: read timed out"));
    if (m_error)
        throw SfuError(*m_error);
    co_return m_data;
}

bool ByteStreamReader::append(const QByteArray& chunk)
{
    if (m_done)
        return false;
    // With 10 bytes announced and 8 held, 2 more fit and 3 fail the stream.
    if (m_data.size() + chunk.size() > m_info.totalSize) {
        fail(QStringLiteral("byte stream: more bytes than the announced %1").arg(m_info.totalSize));
        return false;
    }
    m_data.append(chunk);
    Q_EMIT chunkReceived(chunk);
    return true;
}

void ByteStreamReader::finish()
{
    if (m_done)
        return;
    if (m_data.size() != m_info.totalSize) {
        fail(QStringLiteral("byte stream: ended after %1 of %2 bytes").arg(m_data.size()).arg(m_info.totalSize));
        return;
    }
    m_done = true;
    Q_EMIT ended();
}

void ByteStreamReader::fail(const QString& why)
{
    if (m_done)
        return;
    m_done = true;
    m_error = why;
    m_data.clear();
    Q_EMIT ended();
}

}  // namespace kv::room::sfu
