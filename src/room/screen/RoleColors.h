#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace kv::room {

// "#" and six hex digits gives an opaque colour; anything else none.
[[nodiscard]] std::optional<QColor> parseHexColor(const std::optional<QString>& text);

// The role colours and their ranks, from the rows of "/role-colors". Empty until they came.
struct RoleColors {
    struct Row {
        QString key;
        std::optional<QString> colorHex;
        std::optional<int> rankOrder;
    };

    QHash<QString, QColor> colors;
    QHash<QString, int> rankOrder;

    [[nodiscard]] std::optional<QColor> colorOf(const std::optional<QString>& key) const;
    [[nodiscard]] std::optional<int> rankOf(const QString& key) const;

    // The rows of a decoded answer: a bare list; items that are not objects with a text "key"
    // are dropped; a body that is not a list is none.
    [[nodiscard]] static std::optional<QList<Row>> readRows(const QJsonValue& decoded);
    [[nodiscard]] static std::optional<QList<Row>> readRows(const QByteArray& body);
    [[nodiscard]] static RoleColors fromRows(const QList<Row>& rows);
    // The first row's colour text for a key.
    [[nodiscard]] static std::optional<QString> colorHexFor(const QList<Row>& rows, const QString& key);
};

}  // namespace kv::room
