#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::profile {

// One comment under a post; parentId is none for a top-level comment.
struct PostComment {
    QString id;
    std::optional<QString> parentId;
    QString authorName;
    QString text;
    bool isMine = false;

    [[nodiscard]] static std::optional<PostComment> fromMap(const QVariantMap& m);
    [[nodiscard]] static QList<PostComment> listOf(const QList<QVariantMap>& maps);
};

// A comment as the panel lists it: a top-level one or a reply under it.
struct ShownComment {
    PostComment comment;
    bool reply = false;
};

// What the panel lists: each top-level comment in server order, followed by its replies in
// server order. Replies to replies and to comments not in the list are left out.
[[nodiscard]] QList<ShownComment> threadComments(const QList<PostComment>& comments);

}  // namespace kv::profile
