#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kv::admin {

// The answer of a member-code lookup, kept as sent.
struct OrangeLookupAnswer {
    QJsonObject map;

    [[nodiscard]] bool ok() const { return map.value(QLatin1String("ok")) == QJsonValue(true); }
    [[nodiscard]] bool isFree() const { return map.value(QLatin1String("status")).toString() == QLatin1String("free"); }
    // The registered name; none when missing or not a text.
    [[nodiscard]] std::optional<QString> name() const { return text("name"); }
    [[nodiscard]] std::optional<QString> roomName() const { return text("roomName"); }
    [[nodiscard]] QString reason() const { return map.value(QLatin1String("reason")).toString(); }
    // The message key of a refused lookup: the unknown code has its own text.
    [[nodiscard]] bool isUnknownCode() const { return reason() == QLatin1String("not_found"); }

    friend bool operator==(const OrangeLookupAnswer&, const OrangeLookupAnswer&) = default;

private:
    [[nodiscard]] std::optional<QString> text(const char* key) const
    {
        const QJsonValue v = map.value(QLatin1String(key));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
};

}  // namespace kv::admin
