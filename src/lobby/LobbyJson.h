#pragma once

#include <QJsonValue>
#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcLobby)

namespace kv::lobby {

// Readers for the lobby's JSON records. QJsonValue::toInt() gives 0 for 12.7 and a plain
// number-to-text gives "1.23457e+10" for a large id; these read numbers as the server meant.

// The text form of an id: a text as it is, a whole number as an integer, another number in
// its shortest exact form, true/false as words. Absent, null, objects and lists give none.
[[nodiscard]] std::optional<QString> idText(const QJsonValue& v);
// The text form of a name-like value: texts as they are, numbers and booleans written out,
// anything else (absent and null included) empty.
[[nodiscard]] QString textForm(const QJsonValue& v);
// A number truncated toward zero and kept in int's range; none when the value is not a number.
[[nodiscard]] std::optional<int> truncatedInt(const QJsonValue& v);
// The shortest decimal form that reads back as the same double, always with a fraction ("4.0").
[[nodiscard]] QString shortestDecimal(double d);

}  // namespace kv::lobby
