/*
 * Puts a CameraBroadcast behind the WatchRequests interface: reads are copied out of it, and
 * answers start coroutines whose result is not awaited here. The broadcast is held by QPointer, so
 * once it is destroyed the list is empty, answers do nothing and isBroadcasting gives false.
 */
#include "room/screen/CameraWatchRequests.h"

#include "core/async/Spawn.h"
#include "room/CameraBroadcast.h"
#include "room/sfu/Track.h"

namespace kv::room {

CameraWatchRequests::CameraWatchRequests(CameraBroadcast& camera, QObject* parent)
    : WatchRequests(parent), m_camera(&camera)
{
    // Signal to signal: a change in the broadcast is emitted again from this object.
    connect(&camera, &CameraBroadcast::changed, this, &WatchRequests::changed);
}

QList<WatchRequests::Request> CameraWatchRequests::pendingRequestsCopy() const
{
    QList<Request> out;
    if (!m_camera)
        return out;
    for (const WatchRequest& r : m_camera->pendingRequestsCopy())
        out.append(Request{r.uid, r.name});
    return out;
}

void CameraWatchRequests::approveWatch(const QString& identity)
{
    if (m_camera)
        core::spawn(m_camera->approveWatch(identity));
}

void CameraWatchRequests::denyWatch(const QString& identity)
{
    if (m_camera)
        core::spawn(m_camera->denyWatch(identity));
}

bool CameraWatchRequests::isBroadcasting(const QString& identity) const
{
    return m_camera && m_camera->isBroadcasting(identity);
}

}  // namespace kv::room
