#include "core/backend/RealtimeChannel.h"

#include "core/backend/RealtimeClient.h"

namespace kv::core::backend {

RealtimeChannel::RealtimeChannel(RealtimeClient& client, QString name, QList<PostgresChangeFilter> filters)
    : QObject(nullptr), m_client(client), m_name(std::move(name)), m_filters(std::move(filters))
{
}

void RealtimeChannel::subscribe()
{
    m_wanted = true;
    if (m_state == State::closed)
        m_client.join(*this);
}

}  // namespace kv::core::backend
