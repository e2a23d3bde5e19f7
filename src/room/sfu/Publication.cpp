/*
 * Stores what is known of a published track and refuses subscription changes unless a derived
 * class implements them.
 */
#include "room/sfu/Publication.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/Track.h"

namespace kv::room::sfu {

Publication::Publication(Info info, QString participantIdentity, bool remote, QObject* parent)
    : QObject(parent), m_info(std::move(info)), m_participant(std::move(participantIdentity)), m_remote(remote)
{
}

Publication::~Publication() = default;

QCoro::Task<> Publication::setSubscribed(bool subscribed)
{
    throw mediaNotAvailable(subscribed ? QStringLiteral("subscribe") : QStringLiteral("unsubscribe"));
    // Keeps the function a coroutine, so the error reaches the awaiter.
    co_return;
}

}  // namespace kv::room::sfu
