// Any JSON through the hand page's readers of seats, melds and scores.
#include "games/hand/HandTable.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Input that does not parse gives a null document, and the readers then run on an empty
    // object.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonObject o = doc.object();
    QStringList hand;
    // A value that is not a string becomes an empty card, so the hand keeps its length.
    for (const QJsonValue& v : o.value(QLatin1String("hand")).toArray())
        hand.append(v.toString());
    // A top-level array is taken as the seats themselves; the object is then empty, leaving four
    // seats and no hand.
    const auto t = kv::games::HandTable::fromState(doc.isArray() ? doc.array() : o.value(QLatin1String("seats")).toArray(),
                                                   o.value(QLatin1String("seatCount")).toInt(4), hand);
    (void)kv::games::opponentsInSeatOrder(t.seats, o.value(QLatin1String("me")).toString());
    (void)kv::games::handScores(o.value(QLatin1String("finalScores")));
    (void)kv::games::handScores(o.value(QLatin1String("scores")));
    return 0;
}
