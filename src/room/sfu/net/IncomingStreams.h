#pragma once

#include "room/sfu/Room.h"
#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace kv::room::sfu {

class ByteStreamReader;

// The byte streams arriving in chunks over one signal connection, keyed by sender and
// stream id. A stream over its announced size, a sender with too many open streams or a
// stream nobody handles is dropped with one log line; its later chunks are ignored.
class IncomingStreams final {
public:
    IncomingStreams();
    ~IncomingStreams();

    // The handler (none: nobody listens on the topic) gets a reader for the stream.
    void header(const std::optional<QString>& sender, const ByteStreamInfo& info, const ByteStreamHandler* handler);
    void chunk(const std::optional<QString>& sender, const QString& id, const QByteArray& bytes);
    void end(const std::optional<QString>& sender, const QString& id, const QString& error);

    // Fails the open streams of one sender (it left), or all of them (the connection is gone).
    void failSender(const QString& sender, const QString& why);
    void failAll(const QString& why);

    [[nodiscard]] int openCount() const { return int(m_open.size()); }

private:
    [[nodiscard]] static QString key(const std::optional<QString>& sender, const QString& id);
    void drop(const QString& key);

    QHash<QString, std::shared_ptr<ByteStreamReader>> m_open;
    // Streams dropped or ignored while their chunks may still come; forgotten at their end.
    QSet<QString> m_ignored;
};

}  // namespace kv::room::sfu
