// Any bytes as the "/role-colors" answer: rows are read or refused, the catalogue built from
// them holds only keyed, opaque colours, and nothing crashes.
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    const auto rows = kv::room::readRoleColorRows(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    if (!rows)
        return 0;
    const kv::room::RoleColors c = kv::room::parseRoleColors(*rows);
    for (auto it = c.colors().cbegin(); it != c.colors().cend(); ++it) {
        if (it.key().isEmpty() || it->alpha() != 255 || c.colorOf(it.key()) != *it)
            std::abort();
    }
    for (const auto& row : *rows)
        (void)c.colorOrStaff(row.value(QLatin1String("key")));
    return 0;
}
