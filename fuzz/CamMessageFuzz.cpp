// Any "cam" maps another member may send, one or a list of them: the reading and the receiving
// side never crash and keep the camera state's rules (no request twice, nothing of mine from
// others, no viewers or requests while I do not broadcast, none unapproved in request mode).
#include "room/CamReceiver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::room::CamAccessMode;
using kv::room::CamMessage;
using kv::room::CamReceiver;
using kv::room::CamState;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    QJsonArray maps;
    if (doc.isArray())
        maps = doc.array();
    else
        maps.append(doc.object());

    CamState state;
    state.live = flags & 1;
    state.myMode = (flags & 2) ? CamAccessMode::request : CamAccessMode::open;
    if (flags & 4)
        state.approved.insert(QStringLiteral("a"));
    if (flags & 8)
        state.requestStates.insert(QStringLiteral("b"), kv::room::WatchReqState::pending);
    const QString me = QStringLiteral("me");
    auto name = [](const QString& id) { return id.left(16); };

    for (const QJsonValue& v : maps) {
        const QJsonObject map = v.toObject();
        const auto read = CamMessage::read(map);
        if (read && read->sender.isEmpty())
            std::abort();
        const auto e = CamReceiver::apply(state, map, me, name);
        if (!read && (e.notify || e.publishViewers || e.startWatching || e.kickedBy || e.deniedBy))
            std::abort();
        if (e.startWatching)
            state.watched.append(*e.startWatching);
    }

    QSet<QString> uids;
    for (const auto& r : state.pendingRequests) {
        if (r.uid == me)
            std::abort();
        uids.insert(r.uid);
    }
    if (uids.size() != state.pendingRequests.size())
        std::abort();
    if (!state.live && (!state.pendingRequests.isEmpty() || !state.viewers.isEmpty()))
        std::abort();
    for (const auto& id : state.viewers)
        if (id == me || (state.myMode == CamAccessMode::request && !state.approved.contains(id)))
            std::abort();
    if (state.broadcaster(me) || state.viewers.size() != QSet<QString>(state.viewers.begin(), state.viewers.end()).size())
        std::abort();
    return 0;
}
