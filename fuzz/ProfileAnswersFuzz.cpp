// Any profile, posts, comments, album, visitors or stories answer the server may send: the
// readers never crash, every listed comment is top-level or answers a listed top-level one, and
// the days line is one of its three forms.
#include "core/i18n/Translator.h"
#include "profile/AlbumPicture.h"
#include "profile/PostComment.h"
#include "profile/ProfilePost.h"
#include "profile/ProfileRecord.h"
#include "profile/ProfileVisitor.h"
#include "profile/stories/StoryItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv::profile;

namespace {
// Gives an empty list when the key is missing or its value is not an array, because toArray() then
// returns an empty one. Elements that are not objects are skipped: [1, {"id":"a"}] under the key
// gives one map.
QList<QVariantMap> listUnder(const QJsonObject& o, const char* key)
{
    QList<QVariantMap> out;
    for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
        if (v.isObject())
            out.append(v.toObject().toVariantMap());
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Bytes that are not JSON, or whose root is an array, give an empty object here, so the
    // readers below also run on an answer with nothing in it.
    const QJsonObject o = QJsonDocument::fromJson(input).object();

    const ProfileRecord record{o.value(QLatin1String("profile")).toObject().toVariantMap()};
    (void)record.name();
    (void)record.coverUrl();
    (void)record.viewerCanComment();
    (void)record.entryEffect();
    // With no "stats" map, or an empty one, the count must not be negative. A negative count
    // beside a filled map is let through.
    if (record.posts() < 0 && record.map.value(QStringLiteral("stats")).toMap().isEmpty())
        std::abort();
    const kv::core::Translator t(kv::core::AppLang::en);
    const QString line = ProfileRecord::membershipLine(record.map.value(QStringLiteral("expiresAt")),
                                                       QDateTime::currentDateTimeUtc(), t);
    // The three forms are no line, exactly the expired text, or a line that begins with the
    // "expires_in" text; what follows that beginning is left open.
    if (!line.isEmpty() && line != t.tr("royal_expired_msg") && !line.startsWith(t.tr("expires_in")))
        std::abort();

    for (const ProfilePost& p : ProfilePost::listOf(listUnder(o, "posts")))
        if (p.id.isEmpty())
            std::abort();

    const QList<PostComment> comments = PostComment::listOf(listUnder(o, "comments"));
    // Holds the ids of the top-level comments met so far. It fills during the walk, so a reply
    // passes only when its top-level comment came earlier in the list: a, then a reply to a,
    // passes, while the reverse order aborts. A second top-level comment with the id a aborts too.
    QSet<QString> tops;
    for (const ShownComment& s : threadComments(comments)) {
        if (!s.reply) {
            if (s.comment.parentId || tops.contains(s.comment.id))
                std::abort();
            tops.insert(s.comment.id);
        } else if (!s.comment.parentId || !tops.contains(*s.comment.parentId)) {
            std::abort();
        }
    }

    for (const AlbumPicture& a : AlbumPicture::listOf(listUnder(o, "album")))
        if (a.id.isEmpty() || a.url.isEmpty())
            std::abort();
    // An ISO time such as 2026-01-02T10:00 must have lost its time part, so a T left in the date
    // aborts.
    for (const ProfileVisitor& v : ProfileVisitor::listOf(listUnder(o, "visitors")))
        if (v.date.contains(QLatin1Char('T')))
            std::abort();
    (void)StoryItem::listOf(listUnder(o, "stories"));
    (void)StoryItem::viewerNames(listUnder(o, "viewers"));
    return 0;
}
