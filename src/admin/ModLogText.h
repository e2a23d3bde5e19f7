#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kv::core {
class Translator;
}

namespace kv::admin {

// The text form of a value from a log answer: texts as they are, whole numbers without a
// fraction, booleans written out, lists and objects as compact JSON; missing or null gives "".
[[nodiscard]] QString logValueText(const QJsonValue& value);

// The label of a moderation action code; a code without a label shows as it is.
[[nodiscard]] QString modLogActionLabel(const core::Translator& t, const QString& action);
// The label of a room setting code; an unknown code shows as it is.
[[nodiscard]] QString settingLabel(const core::Translator& t, const QString& setting);
// A setting's value as the log shows it; null gives "—".
[[nodiscard]] QString settingValueText(const core::Translator& t, const QString& setting, const QJsonValue& value);
// The detail line of one moderation log row; empty when it has none.
[[nodiscard]] QString modReportDetail(const core::Translator& t, const QJsonObject& row);

}  // namespace kv::admin
