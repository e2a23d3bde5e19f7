#pragma once

#include "ProfileTraffic.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::standin {

class StandIn;

// What members put on their profiles: posts with likes and comments, album pictures, the visits
// of a profile, stories with their viewers, and the uploaded pictures (data URLs, decoded and
// served at "/uploads/<id>.<png|jpeg>"). Every right is checked here from the bearer: only the
// owner deletes a post, album picture or story or sees its viewers and visitors; a comment goes
// away by its author or the post's owner; likes and comments need the profile to allow them.
class ProfileContent final : public QObject {
    Q_OBJECT
public:
    // Who a user is to the content: its name, and whether others may like and comment.
    struct Member {
        QString name;
        bool othersMayComment = true;
    };
    using MemberLookup = std::function<std::optional<Member>(const QString& uid)>;

    ProfileContent(StandIn& standIn, ProfileTraffic& traffic, MemberLookup members);

    struct Post {
        QString id, owner, text;
        QStringList images;
        QStringList likedBy;
    };
    struct Comment {
        QString id, postId, parentId, author, authorName, text;
    };
    struct Picture {
        QString id, owner, url;
    };
    struct Visit {
        QString owner, visitor, name;
        QDateTime at;
    };
    struct Story {
        QString id, owner, mediaUrl, mediaType, text;
        QByteArray mediaDigest;
        QStringList viewers;  // user ids, once each
    };

    // Seeding (ids are made here unless given).
    QString addPost(const QString& owner, const QString& text, const QStringList& images,
                    const QStringList& likedBy = {});
    QString addComment(const QString& postId, const QString& author, const QString& authorName, const QString& text,
                       const QString& parentId = {}, const QString& id = {});
    QString addPicture(const QString& owner, const QString& url);
    void addVisit(const QString& owner, const QString& visitor, const QString& name, const QDateTime& at);
    QString addStory(const QString& owner, const QString& mediaUrl, const QString& mediaType, const QString& text,
                     const QStringList& viewers = {});
    // A visit by the bearer (never the owner), kept once per visitor with its last time.
    void recordVisit(const QString& owner, const QString& visitor);

    [[nodiscard]] const QList<Post>& posts() const { return m_posts; }
    [[nodiscard]] const QList<Comment>& comments() const { return m_comments; }
    [[nodiscard]] const QList<Picture>& pictures() const { return m_pictures; }
    [[nodiscard]] const QList<Visit>& visits() const { return m_visits; }
    [[nodiscard]] const QList<Story>& stories() const { return m_stories; }
    [[nodiscard]] int postCount(const QString& owner) const;
    [[nodiscard]] int likeCount(const QString& owner) const;
    [[nodiscard]] int visitorCount(const QString& owner) const;

    // A data URL decoded and kept: its URL under "/uploads/", or none when it is not a picture.
    std::optional<QString> upload(const QString& dataUrl);
    // Bytes of a clip served at "/uploads/<name>" (video/mp4).
    QString uploadClip(const QString& name, const QByteArray& bytes);
    [[nodiscard]] int uploadCount() const { return static_cast<int>(m_uploads.size()); }

private:
    using Call = ProfileTraffic::Call;
    using Answer = ProfileTraffic::Answer;
    void route(const QString& pattern, const QString& operation, ProfileTraffic::Handler handler);
    Post* post(const QString& id);
    QString nextId(const char* prefix);
    QJsonObject postJson(const Post& p) const;
    Answer userPosts(const Call& c);
    Answer createPost(const Call& c);
    Answer deletePost(const Call& c);
    Answer likePost(const Call& c);
    Answer listComments(const Call& c);
    Answer createComment(const Call& c);
    Answer deleteComment(const Call& c);
    Answer album(const Call& c);
    Answer addToAlbum(const Call& c);
    Answer deleteFromAlbum(const Call& c);
    Answer visitors(const Call& c);
    Answer storyList(const Call& c);
    Answer activeStories(const Call& c);
    Answer createStory(const Call& c);
    Answer deleteStory(const Call& c);
    Answer storyViewers(const Call& c);

    struct Upload {
        QByteArray type;
        QByteArray bytes;
    };

    StandIn& m_standIn;
    ProfileTraffic& m_traffic;
    MemberLookup m_members;
    QList<Post> m_posts;
    QList<Comment> m_comments;
    QList<Picture> m_pictures;
    QList<Visit> m_visits;
    QList<Story> m_stories;
    QHash<QString, Upload> m_uploads;
    int m_next = 1;
};

}  // namespace kv::standin
