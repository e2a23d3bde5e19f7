#pragma once

#include "core/feeds/ColorText.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace kv::room {

// The one reader of "#RRGGBB" texts.
using core::parseHexColor;

// One object of the "/role-colors" list: "key", "color_hex", "rank_order", "display_name",
// "permissions", "default_permissions".
using RoleColorRow = QJsonObject;

// The role-colour catalogue: colour and rank per colour key. Built once per fetch and only
// read afterwards; the empty one stands in while none came.
class RoleColors final {
public:
    RoleColors() = default;
    RoleColors(QHash<QString, QColor> colors, QHash<QString, int> rankOrder)
        : m_colors(std::move(colors)), m_rankOrder(std::move(rankOrder))
    {
    }

    [[nodiscard]] const QHash<QString, QColor>& colors() const { return m_colors; }
    [[nodiscard]] const QHash<QString, int>& rankOrder() const { return m_rankOrder; }
    [[nodiscard]] std::optional<QColor> colorOf(const std::optional<QString>& key) const;
    [[nodiscard]] std::optional<int> rankOf(const QString& key) const;
    // A name's colour: the key's, else the staff grey for "support" and "admin", else none.
    // Any JSON value; its text form is the key.
    [[nodiscard]] std::optional<QColor> colorOrStaff(const QJsonValue& value) const;
    [[nodiscard]] std::optional<QColor> colorOrStaff(const std::optional<QString>& key) const;

    static inline const QColor kStaffColor = QColor(0x9F, 0xB4, 0xC4);

    friend bool operator==(const RoleColors&, const RoleColors&) = default;

private:
    QHash<QString, QColor> m_colors;
    QHash<QString, int> m_rankOrder;
};

// The catalogue from the rows, in order, a later row overwriting an earlier one. A row
// without a key is skipped; so is one whose "rank_order" is there but not a number (one log
// line). An unreadable colour still leaves the row's rank.
[[nodiscard]] RoleColors parseRoleColors(const QList<RoleColorRow>& rows);

// The rows of a decoded answer: none unless it is a list of objects.
[[nodiscard]] std::optional<QList<RoleColorRow>> readRoleColorRows(const QJsonValue& decoded);

// The text form of a row's value ("key", "color_hex"): texts as they are, numbers and
// booleans written out; none when missing or null.
[[nodiscard]] std::optional<QString> roleRowText(const RoleColorRow& row, const char* key);

}  // namespace kv::room
