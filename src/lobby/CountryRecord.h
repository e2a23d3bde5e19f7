#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::lobby {

// One country of the "/countries" answer.
struct CountryRecord {
    QString id;
    QString name;
    QString flag;  // a picture address beginning "http", or an emoji; the white flag when absent
    std::optional<int> roomsCount;
    std::optional<int> usersCount;

    // None for a record without a usable id (it would open "/rooms/null"); logged once.
    [[nodiscard]] static std::optional<CountryRecord> fromJson(const QJsonObject& o);
    [[nodiscard]] bool flagIsPicture() const { return flag.startsWith(QLatin1String("http")); }
    bool operator==(const CountryRecord&) const = default;

    static const QString kWhiteFlag;
};

}  // namespace kv::lobby
