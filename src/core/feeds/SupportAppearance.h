#pragma once

#include <QColor>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace kv::core {

// How support staff look, set for everyone in the app settings ("supportAppearance").
struct SupportAppearance {
    // The shimmer's period is kept to a range that still reads as a shimmer.
    static constexpr int kMinShimmerMs = 400, kMaxShimmerMs = 60'000, kDefaultShimmerMs = 7000;

    QList<QColor> cardGradient = defaultCardGradient();
    QColor nameColor = QColor(0xEA, 0xF1, 0xF6);
    std::optional<QList<QColor>> nameGradient = defaultNameGradient();
    QColor edgeColor = QColor(0x9F, 0xB4, 0xC4);
    QColor shimmerColor = QColor(0xEA, 0xF1, 0xF6);
    int shimmerMs = kDefaultShimmerMs;

    // The member's value: null or absent gives the built-in look; an object is read key by
    // key, each unreadable key falling back to its default (logged once). Never fails.
    [[nodiscard]] static SupportAppearance fromJson(const QJsonValue& value);
    [[nodiscard]] static QList<QColor> defaultCardGradient();
    [[nodiscard]] static QList<QColor> defaultNameGradient();

    friend bool operator==(const SupportAppearance&, const SupportAppearance&) = default;
};

}  // namespace kv::core
