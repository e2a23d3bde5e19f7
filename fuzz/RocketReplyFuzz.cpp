// Any bytes as the rocket fire and status answers: every count is a whole number in 0..INT_MAX,
// a failure always names a text, and nothing is undefined behaviour.
#include "room/screen/RocketReply.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject reply = QJsonDocument::fromJson(input).object();
    const kv::room::RocketReply::Fire fire = kv::room::RocketReply::readFire(reply);
    if (fire.minutes < 0 || (fire.rockets && *fire.rockets < 0) || fire.ok != fire.messageKey.isEmpty())
        std::abort();
    const kv::room::RocketReply::Status status = kv::room::RocketReply::readStatus(reply);
    if (status.rockets < 0)
        std::abort();
    return 0;
}
