// Any bytes as the room's expiry answer: the card's rows and the entry notice's lines are made
// without a crash, in the kinds' order, each row with days left that are not negative, and every
// notice line for a row of at most five days.
#include "admin/RoomExpiry.h"
#include "core/i18n/Translator.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::admin::RoomExpiry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject answer = QJsonDocument::fromJson(input).object();
    static const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-31T20:00:00.000Z"), Qt::ISODateWithMs);
    const kv::core::Translator t(kv::core::AppLang::ar);
    const QList<RoomExpiry::Row> rows = RoomExpiry::cardRows(answer, now);
    if (rows.size() > 3)
        std::abort();
    qsizetype soon = 0;
    qsizetype lastKind = -1;
    for (const RoomExpiry::Row& r : rows) {
        if (r.days < 0 || r.highlighted != (r.days <= 5) || RoomExpiry::rowValue(r, t).isEmpty())
            std::abort();
        qsizetype kind = -1;
        for (qsizetype k = 0; k < RoomExpiry::kinds().size(); ++k)
            if (RoomExpiry::kinds().at(k).key == r.key)
                kind = k;
        if (kind <= lastKind)
            std::abort();
        lastKind = kind;
        soon += r.days <= 5 ? 1 : 0;
    }
    const QStringList lines = RoomExpiry::warningLines(answer, now, t);
    if (lines.size() != soon)
        std::abort();
    if (!rows.isEmpty() && !RoomExpiry::usable(answer))
        std::abort();
    return 0;
}
