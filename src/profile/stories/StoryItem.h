#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace kv::profile {

// One story of a member: an image, a video or a text alone.
struct StoryItem {
    QString id;
    QString mediaUrl;  // "" when none
    bool video = false;
    QString text;

    [[nodiscard]] static QList<StoryItem> listOf(const QList<QVariantMap>& maps);
    // The viewers' names ("" when a viewer has none).
    [[nodiscard]] static QStringList viewerNames(const QList<QVariantMap>& maps);
};

}  // namespace kv::profile
