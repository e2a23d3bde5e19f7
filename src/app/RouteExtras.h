#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kv::app {

// What the country route hands its page.
struct CountryRouteArgs {
    QString countryId;
    QString name;
    std::optional<int> accent;
};

// A text extra is the country name; otherwise a map with "name" and "accent" (anything
// that is not a map counts as an empty one).
[[nodiscard]] CountryRouteArgs countryRouteArgs(const QString& countryId, const QVariant& extra);
// The join map of the room route: a string-keyed map, or empty for anything else.
[[nodiscard]] QVariantMap roomRouteExtra(const QVariant& extra);

}  // namespace kv::app
