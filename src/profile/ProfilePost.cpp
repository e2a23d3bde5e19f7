/*
 * Turns loosely typed server maps into posts. listOf runs each map through fromMap, which reads
 * ids and lists with idText and counts with wholeNumber, so one bad field falls back to a default
 * and only a missing id costs the post.
 */
#include "profile/ProfilePost.h"

#include "profile/ProfileRecord.h"

#include <QLoggingCategory>

namespace kv::profile {

Q_LOGGING_CATEGORY(lcPosts, "kv.profile.posts")

QStringList textsOf(const QVariant& list)
{
    // Whole numbers are kept as text: [7, "u2", null, ""] gives "7" and "u2". A value that is not
    // a list gives an empty result.
    QStringList out;
    if (list.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant& v : list.toList()) {
        const QString s = idText(v);
        if (!s.isEmpty())
            out.append(s);
    }
    return out;
}

std::optional<ProfilePost> ProfilePost::fromMap(const QVariantMap& m)
{
    ProfilePost p;
    p.id = idText(m.value(QStringLiteral("id")));
    if (p.id.isEmpty())
        return std::nullopt;
    const QVariant text = m.value(QStringLiteral("text"));
    p.text = text.typeId() == QMetaType::QString ? text.toString() : QString();
    p.imageUrls = textsOf(m.value(QStringLiteral("image_urls")));
    p.likes = wholeNumber(m.value(QStringLiteral("likes")));
    // Ids sent as numbers become text here, so likedByUser("42") also matches a 42 in the list.
    p.likedBy = textsOf(m.value(QStringLiteral("liked_by")));
    return p;
}

QList<ProfilePost> ProfilePost::listOf(const QList<QVariantMap>& maps)
{
    QList<ProfilePost> out;
    int dropped = 0;
    for (const QVariantMap& m : maps) {
        if (auto p = fromMap(m))
            out.append(*p);
        else
            ++dropped;
    }
    if (dropped)
        qCInfo(lcPosts).noquote() << "[profile] posts without an id dropped:" << dropped;
    return out;
}

}  // namespace kv::profile
