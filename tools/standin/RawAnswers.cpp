#include "RawAnswers.h"

#include <QHttpServerResponder>

namespace kv::standin {

void RawAnswers::set(const QString& key, int status, QByteArray body)
{
    m_raw.insert(key, Raw{status, std::move(body)});
}

bool RawAnswers::answer(const QString& key, QHttpServerResponder& responder) const
{
    const auto raw = m_raw.constFind(key);
    if (raw == m_raw.constEnd())
        return false;
    responder.write(raw->body, "application/json", QHttpServerResponder::StatusCode(raw->status));
    return true;
}

}  // namespace kv::standin
