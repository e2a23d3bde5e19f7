/*
 * Turns one incoming camera message into a change of CamState plus a set of effects for the caller
 * to carry out. The map overload decodes first and hands over to the message overload, which
 * switches on the kind of message; a stopped camera takes the same path as a direct call of
 * removeBroadcaster. The state is already changed when the effects come back, so the caller acts
 * on the new state.
 */
#include "room/CamReceiver.h"

namespace kv::room {

using Sub = CamMessage::Sub;

CamReceiver::Effects CamReceiver::apply(CamState& state, const QJsonObject& map, const std::optional<QString>& me,
                                        const DisplayName& displayName)
{
    const auto message = CamMessage::read(map);
    if (!message)
        return {};
    return apply(state, *message, me, displayName);
}

CamReceiver::Effects CamReceiver::removeBroadcaster(CamState& state, const QString& identity)
{
    Effects e;
    // All three removals run before the test, because a member may be left in just one of the
    // collections; a short-circuit would keep stale entries in the others.
    const bool had = state.removeBroadcasterEntry(identity);
    const bool watched = state.watched.removeAll(identity) > 0;
    const bool requested = state.requestStates.remove(identity) > 0;
    if (!had && !watched && !requested)
        return e;
    e.watchedChanged = watched || had;
    e.notify = true;
    return e;
}

CamReceiver::Effects CamReceiver::apply(CamState& state, const CamMessage& m, const std::optional<QString>& me,
                                        const DisplayName& displayName)
{
    Effects e;
    if (m.sender.isEmpty() || (me && m.sender == *me))
        return e;
    const QString& from = m.sender;
    switch (m.sub) {
    case Sub::started:
        state.setBroadcaster(from, CamBroadcastInfo{m.mode});
        e.notify = true;
        // A camera that starts again while its identity is still in watched needs a new
        // subscription pass.
        e.watchedChanged = state.watched.contains(from);
        break;
    case Sub::stopped:
        return removeBroadcaster(state, from);
    case Sub::viewers:
        e.notify = true;
        break;
    case Sub::watchReq:
        // A repeat while the first request is still waiting is dropped, so the member is listed
        // once.
        if (!state.live || state.hasPending(from))
            break;
        state.pendingRequests.append(WatchRequest{from, displayName ? displayName(from) : from});
        e.notify = true;
        break;
    case Sub::watchApprove:
        // The entry stays pending here; the caller's startWatching removes it when it adds the
        // camera to watched.
        if (const auto it = state.requestStates.constFind(from);
            it != state.requestStates.constEnd() && *it == WatchReqState::pending)
            e.startWatching = from;
        break;
    case Sub::watchDeny:
        // Only an answer to a request of mine that is still open counts.
        if (const auto it = state.requestStates.constFind(from);
            it == state.requestStates.constEnd() || *it != WatchReqState::pending)
            break;
        state.requestStates.insert(from, WatchReqState::denied);
        e.deniedBy = from;
        e.notify = true;
        break;
    case Sub::viewJoin:
        if (!state.live)
            break;
        // In request mode only a member I approved during this broadcast may join.
        if (state.myMode == CamAccessMode::request && !state.approved.contains(from))
            break;
        // A second join keeps one entry but still has the list published again.
        if (!state.viewers.contains(from))
            state.viewers.append(from);
        e.publishViewers = true;
        e.notify = true;
        break;
    case Sub::viewLeave:
        if (state.viewers.removeAll(from) == 0)
            break;
        e.publishViewers = true;
        e.notify = true;
        break;
    case Sub::kick: {
        const bool wasWatching = state.watched.removeAll(from) > 0;
        state.requestStates.remove(from);
        if (wasWatching)
            e.kickedBy = from;
        e.watchedChanged = wasWatching;
        e.notify = true;
        break;
    }
    }
    return e;
}

}  // namespace kv::room
