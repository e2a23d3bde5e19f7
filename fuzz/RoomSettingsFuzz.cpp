// Any bytes as a join record's settings keys and as a server "system" packet: the room's
// settings are read with their defaults, a change applies only values of the right type, and
// nothing crashes.
#include "core/records/RoomAccess.h"
#include "core/records/RoomJoinInfo.h"
#include "core/records/RoomSettings.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::core::RoomJoinInfo;
using kv::core::RoomSettings;
using kv::core::RoomSettingsChange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject o = QJsonDocument::fromJson(input).object();
    const RoomJoinInfo join = RoomJoinInfo::fromAnswer(RoomJoinInfo::Path::login, o, QStringLiteral("room"),
                                                       QStringLiteral("me"), std::nullopt);
    const RoomSettings s = RoomSettings::fromJoin(join);
    if (s.accessCamera.isNull() || s.lockMode.isNull() || s.background.isNull())
        std::abort();
    const RoomSettingsChange c = RoomSettingsChange::fromSystem(o);
    if (c.camAccess && !o.value(QLatin1String("camAccess")).isString())
        std::abort();
    if (c.barColors && !o.value(QLatin1String("barColors")).isObject())
        std::abort();
    const RoomSettings after = c.appliedTo(s);
    if (!c.camAccess && after.accessCamera != s.accessCamera)
        std::abort();
    (void)kv::core::RoomAccess::fromJoin(join).canOpenRoomSettings();
    return 0;
}
