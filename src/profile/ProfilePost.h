#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace kv::profile {

// One post of a member's feed.
struct ProfilePost {
    QString id;
    QString text;
    QStringList imageUrls;
    int likes = 0;
    QStringList likedBy;  // backend user ids

    // None without an id (the post could not be liked, commented or deleted).
    [[nodiscard]] static std::optional<ProfilePost> fromMap(const QVariantMap& m);
    // The posts of a list answer; the unusable ones dropped with one log line.
    [[nodiscard]] static QList<ProfilePost> listOf(const QList<QVariantMap>& maps);
    [[nodiscard]] bool likedByUser(const QString& uid) const { return !uid.isEmpty() && likedBy.contains(uid); }
};

// Texts of a JSON list (other elements left out).
[[nodiscard]] QStringList textsOf(const QVariant& list);

}  // namespace kv::profile
