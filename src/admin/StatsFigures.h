#pragma once

#include <QJsonValue>
#include <QString>

namespace kv::core {
class Translator;
}

namespace kv::admin {

// A number of the statistics answer as a whole number: cut toward zero and kept within
// 0..2^31-1; missing, null or not a number gives 0.
[[nodiscard]] int statsNumber(const QJsonValue& value);
// The label under a day's bar: "DD/MM" of a "YYYY-MM-DD..." text, shorter texts unchanged.
[[nodiscard]] QString statsDayLabel(const QJsonValue& day);
// "12 AM", "1 PM" ... for an hour 0-23 (12-hour clock with the translated am/pm).
[[nodiscard]] QString statsHourLabel(const core::Translator& t, int hour);

}  // namespace kv::admin
