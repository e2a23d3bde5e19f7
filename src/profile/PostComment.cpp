/*
 * Turns the server's loosely typed comment maps into PostComment values and puts them in display
 * order. listOf drops each map that fromMap refuses, and threadComments then pairs replies with
 * parents in the flat list by comparing id texts.
 */
#include "profile/PostComment.h"

#include "profile/ProfileRecord.h"

#include <QLoggingCategory>
#include <QSet>

namespace kv::profile {

Q_LOGGING_CATEGORY(lcComments, "kv.profile.comments")

std::optional<PostComment> PostComment::fromMap(const QVariantMap& m)
{
    PostComment c;
    c.id = idText(m.value(QStringLiteral("id")));
    if (c.id.isEmpty())
        return std::nullopt;
    const QVariant parent = m.value(QStringLiteral("parent_id"));
    const QString parentId = idText(parent);
    // An id is never empty here, so an empty parentId matches no comment: the reply is left out
    // instead of posing as a top-level one.
    if (!parentId.isEmpty())
        c.parentId = parentId;
    else if (parent.isValid() && !parent.isNull())
        c.parentId = QString();  // an odd parent: answers nothing shown
    c.authorName = textIn(m, "authorName");
    c.text = textIn(m, "text");
    const QVariant mine = m.value(QStringLiteral("isMine"));
    // Only a real boolean counts; 1 or "true" leaves isMine false.
    c.isMine = mine.typeId() == QMetaType::Bool && mine.toBool();
    return c;
}

QList<PostComment> PostComment::listOf(const QList<QVariantMap>& maps)
{
    QList<PostComment> out;
    int dropped = 0;
    for (const QVariantMap& m : maps) {
        if (auto c = fromMap(m))
            out.append(*c);
        else
            ++dropped;
    }
    if (dropped)
        qCInfo(lcComments).noquote() << "[profile] comments without an id dropped:" << dropped;
    return out;
}

QList<ShownComment> threadComments(const QList<PostComment>& comments)
{
    QList<ShownComment> out;
    QSet<QString> shownTop;
    for (const PostComment& top : comments) {
        // A repeated top-level id is skipped, or its replies would be listed twice: A, B under A,
        // A gives A, B.
        if (top.parentId || shownTop.contains(top.id))
            continue;
        shownTop.insert(top.id);
        out.append(ShownComment{top, false});
        for (const PostComment& reply : comments)
            if (reply.parentId && *reply.parentId == top.id)
                out.append(ShownComment{reply, true});
    }
    return out;
}

}  // namespace kv::profile
