#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::games {

// The 42 weapons "w01".."w42": an emoji each and a picture under the resources.
namespace weapons {
inline constexpr int kCount = 42;
inline constexpr char kUnknown[] = "❓";
inline constexpr char kAssetFolder[] = ":/games/war_drums/weapons/";
}  // namespace weapons

// Whether the id is one of the table's 42.
[[nodiscard]] bool isKnownWeapon(const QString& id);
// The picture of a weapon of the table; none for any other text, so a server's text never
// reaches a file path.
[[nodiscard]] std::optional<QString> weaponAssetPath(const QString& id);
// The weapon's emoji; "❓" for an id outside the table.
[[nodiscard]] QString weaponEmoji(const QString& id);
// Every id of the table in order.
[[nodiscard]] QStringList weaponIds();

}  // namespace kv::games
