#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::core {
class Translator;
}

namespace kv::admin {

// The room's subscription dates as the server reports them ({"room" | "royal" | "orange":
// ISO-8601 date-time}), read for the management page's card and the entry warning. A value
// that is not a text or does not parse is skipped for its kind; other keys are ignored.
class RoomExpiry final {
public:
    struct Kind {
        QString key;
        QString labelKey;
    };
    struct Row {
        QString key;
        QString labelKey;
        qint64 days = 0;
        bool highlighted = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // "room", "royal", "orange", in the order shown.
    [[nodiscard]] static const QList<Kind>& kinds();
    // The answer names at least one of the three kinds.
    [[nodiscard]] static bool usable(const QJsonObject& answer);
    // Whole days from now to the date (toward zero); none when the value is no date-time or the
    // date lies in the past (an ended subscription has no days left to show).
    [[nodiscard]] static std::optional<qint64> daysLeft(const QJsonValue& value, const QDateTime& now);

    // The card's rows: each kind with days left, highlighted at 5 or fewer.
    [[nodiscard]] static QList<Row> cardRows(const QJsonObject& answer, const QDateTime& now);
    // A row's value text: "sub_today" at 0, else "expires_in", the days and "days".
    [[nodiscard]] static QString rowValue(const Row& row, const core::Translator& t);
    // The entry warning's lines: kinds ending within 0 to 5 days.
    [[nodiscard]] static QStringList warningLines(const QJsonObject& answer, const QDateTime& now,
                                                  const core::Translator& t);
};

}  // namespace kv::admin
