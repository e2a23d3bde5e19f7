#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::games {

// What a revealed weapon did, as "cell_revealed" carries it in "effect".
struct WarDrumsEffect {
    // Damage beyond this is no score a match can have; bigger values are held to it.
    static constexpr int kMaxDamage = 1000;

    QString byUid;
    QString byTeam;
    std::optional<QString> weaponId;
    int damage = 0;                 // 0..kMaxDamage
    std::optional<QString> target;  // "red" or "blue"
    bool mask = false;
    bool skipTurn = false;

    // Reads the "effect" object; a "weaponId" of the message fills in when the effect lacks one.
    [[nodiscard]] static WarDrumsEffect fromJson(const QJsonObject& effect, const QJsonValue& messageWeapon = {});
    friend bool operator==(const WarDrumsEffect&, const WarDrumsEffect&) = default;
};

}  // namespace kv::games
