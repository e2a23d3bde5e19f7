/*
 * Routes the header, chunks and end of each byte stream to one reader shared with the topic's
 * handler. A header either opens the stream or marks its key as ignored; chunks feed the open
 * reader, and the end finishes or fails it. A key is never open and ignored at once, and it stays
 * ignored until its end frame arrives or the set is emptied.
 */
#include "room/sfu/net/IncomingStreams.h"

#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/SfuLog.h"

#include <utility>

namespace kv::room::sfu {

namespace {
// Bounds the memory of ignored ids when a peer never ends its streams.
constexpr qsizetype kMaxIgnored = 256;

QString who(const std::optional<QString>& sender) { return sender ? *sender : QStringLiteral("the server"); }
}  // namespace

IncomingStreams::IncomingStreams() = default;

// A handler may still hold a reader after this object is gone, and no frame could reach that
// reader any more, so the open ones are failed here.
IncomingStreams::~IncomingStreams() { failAll(QStringLiteral("byte stream: the room went away")); }

QString IncomingStreams::key(const std::optional<QString>& sender, const QString& id)
{
    // An identity never holds a line break, so the pair cannot collide.
    return (sender ? *sender : QString()) + QLatin1Char('\n') + id;
}

void IncomingStreams::drop(const QString& k)
{
    m_open.remove(k);
    // The whole set goes at the limit, not the oldest entry: with 256 keys held, the next drop
    // leaves one. Later chunks of a forgotten stream are still dropped, now with a debug line.
    if (m_ignored.size() >= kMaxIgnored)
        m_ignored.clear();
    m_ignored.insert(k);
}

void IncomingStreams::header(const std::optional<QString>& sender, const ByteStreamInfo& info,
                             const ByteStreamHandler* handler)
{
    const QString k = key(sender, info.id);
    if (m_open.contains(k) || m_ignored.contains(k)) {
        qCWarning(lcSfu).noquote() << "[sfu] byte stream" << info.id << "from" << who(sender)
                                   << "announced twice; dropped";
        // The first stream fails as well, because chunks of two streams under one key could not be
        // told apart.
        if (auto it = m_open.find(k); it != m_open.end())
            it.value()->fail(QStringLiteral("byte stream: announced twice"));
        drop(k);
        return;
    }
    int fromSender = 0;
    // An empty id leaves the sender and the line break, so the prefix of "ann" matches her streams
    // but not those of "anna".
    const QString prefix = key(sender, QString());
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it)
        fromSender += it.key().startsWith(prefix) ? 1 : 0;
    if (fromSender >= limits::maxOpenStreamsPerSender) {
        qCWarning(lcSfu).noquote() << "[sfu] byte stream from" << who(sender)
                                   << "dropped: too many open streams";
        drop(k);
        return;
    }
    if (!handler) {
        qCInfo(lcSfu).noquote() << "[sfu] byte stream on topic" << info.topic << "ignored: no handler";
        drop(k);
        return;
    }
    auto reader = std::make_shared<ByteStreamReader>(info, sender.value_or(QString()));
    // A stream of no bytes is complete with its header. Its key is kept as ignored so that a
    // repeated header is noticed; end() then forgets it.
    if (info.totalSize == 0) {
        reader->finish();
        m_ignored.insert(k);
    } else {
        m_open.insert(k, reader);
    }
    // A handler that throws does not close the stream: the reader stays in m_open and takes chunks
    // until the end.
    try {
        (*handler)(reader, sender.value_or(QString()));
    } catch (...) {
        qCWarning(lcSfu).noquote() << "[sfu] byte stream handler for" << info.topic << "failed";
    }
}

void IncomingStreams::chunk(const std::optional<QString>& sender, const QString& id, const QByteArray& bytes)
{
    const QString k = key(sender, id);
    const auto it = m_open.find(k);
    if (it == m_open.end()) {
        if (!m_ignored.contains(k))
            qCDebug(lcSfu).noquote() << "[sfu] chunk of an unknown byte stream dropped";
        return;
    }
    const auto reader = it.value();
    if (!reader->append(bytes)) {
        qCWarning(lcSfu).noquote() << "[sfu] byte stream" << id << "from" << who(sender)
                                   << "dropped: more bytes than its announced" << reader->info().totalSize;
        drop(k);
    }
}

void IncomingStreams::end(const std::optional<QString>& sender, const QString& id, const QString& error)
{
    const QString k = key(sender, id);
    // The end frees an ignored key, so the sender may use the id again.
    m_ignored.remove(k);
    const auto it = m_open.find(k);
    if (it == m_open.end())
        return;
    const auto reader = it.value();
    // Taken out before the reader settles, so code that runs on its end already finds the stream
    // closed.
    m_open.erase(it);
    if (!error.isEmpty())
        reader->fail(QStringLiteral("byte stream: cut by the sender or the server (%1)").arg(error));
    else
        reader->finish();
}

void IncomingStreams::failSender(const QString& sender, const QString& why)
{
    const QString prefix = key(sender, QString());
    for (auto it = m_open.begin(); it != m_open.end();) {
        if (it.key().startsWith(prefix)) {
            const auto reader = it.value();
            it = m_open.erase(it);
            reader->fail(why);
        } else {
            ++it;
        }
    }
}

void IncomingStreams::failAll(const QString& why)
{
    // The map is emptied first: whatever a failing reader sets off cannot change the list this
    // loop walks.
    const auto open = std::exchange(m_open, {});
    m_ignored.clear();
    for (const auto& reader : open)
        reader->fail(why);
}

}  // namespace kv::room::sfu
