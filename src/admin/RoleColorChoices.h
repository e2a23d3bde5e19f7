#pragma once

#include "room/screen/RoleColors.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::admin {

// The role colour rows as the moderators page holds them (server order, unchanged) and what
// the page and its sheets read from them.
class RoleColorChoices final {
public:
    RoleColorChoices() = default;
    explicit RoleColorChoices(QList<room::RoleColorRow> rows) : m_rows(std::move(rows)) {}

    [[nodiscard]] const QList<room::RoleColorRow>& rows() const { return m_rows; }
    [[nodiscard]] bool isEmpty() const { return m_rows.isEmpty(); }

    // The first matching row's "display_name"; the key itself when no row matches.
    [[nodiscard]] QString displayName(const QString& key) const;
    // The first matching row's "color_hex" (it may be null); none when no row matches.
    [[nodiscard]] std::optional<QString> hexOf(const QString& key) const;
    // "#RRGGBB" as an opaque colour; anything else grey #9E9E9E.
    [[nodiscard]] static QColor swatchColor(const std::optional<QString>& hex);
    // The rows a role may take: not "master", "orange" or "royal", in server order.
    [[nodiscard]] QList<room::RoleColorRow> assignable() const;
    // The permission choices of a colour (the shared rule over these rows).
    [[nodiscard]] QStringList defaultPermissions(const QString& key) const;

private:
    [[nodiscard]] const room::RoleColorRow* find(const QString& key) const;

    QList<room::RoleColorRow> m_rows;
};

}  // namespace kv::admin
