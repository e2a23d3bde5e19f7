// Any bytes as JSON through the war drums board, team, turn and effect readers and the weapon
// picture path: none may crash, every board has 42 cells and no path leaves the weapons folder.
#include "games/war_drums/WarDrumsEffect.h"
#include "games/war_drums/WarDrumsGameState.h"
#include "games/war_drums/WarDrumsWeapons.h"

#include <QJsonDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const QJsonObject o = doc.object();
    const auto state = kv::games::WarDrumsGameState::fromJson(o);
    if (state.board.size() != 42)
        std::abort();
    const auto effect = kv::games::WarDrumsEffect::fromJson(o.value(QLatin1String("effect")).toObject(), o.value(QLatin1String("weaponId")));
    if (effect.damage < 0 || effect.damage > kv::games::WarDrumsEffect::kMaxDamage)
        std::abort();
    for (const auto& c : state.board) {
        if (c.weaponId) {
            const auto path = kv::games::weaponAssetPath(*c.weaponId);
            if (path && (!path->startsWith(QLatin1String(kv::games::weapons::kAssetFolder)) || path->contains(QLatin1String(".."))))
                std::abort();
            (void)kv::games::weaponEmoji(*c.weaponId);
        }
    }
    (void)kv::games::weaponAssetPath(QString::fromUtf8(bytes));
    return 0;
}
