/*
 * Serves posts, likes, comments, albums, profile visits and stories from lists in memory, plus the
 * uploaded files they link to. Most requests pass through the wrapper made by route(), which names
 * the operation for ProfileTraffic, refuses wrong verbs and runs a handler that returns a status
 * and a JSON body. Items refer to each other by text ids, and people are looked up through the
 * MemberLookup callback. The add functions insert without checking; the handlers check the request
 * first and then call them. Posts, pictures and visits are listed last added first, comments and
 * stories in the order they were added.
 */
#include "ProfileContent.h"

#include "EncodedRoutes.h"
#include "StandIn.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QImageReader>
#include <QSet>

namespace kv::standin {

namespace {
using Status = QHttpServerResponder::StatusCode;

QJsonObject refusal(const QString& reason)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}
ProfileTraffic::Answer refused(int status, const char* reason)
{
    return {status, refusal(QString::fromUtf8(reason))};
}
// Sets "ok" last, so it overrides a key of that name in the extra fields.
ProfileTraffic::Answer ok(QJsonObject more = {})
{
    more.insert(QStringLiteral("ok"), true);
    return {200, more};
}
// A key that is missing or not a string gives an empty text, which upload() refuses like any other
// text without the image prefix.
QString textOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}
// Takes the bearer's own item of the list away: 404 when there is none, 403 when it is another's.
template <class T>
ProfileTraffic::Answer removeOwn(QList<T>& list, const QString& id, const QString& uid)
{
    // Works for any item type with an id and an owner; here it serves pictures and stories.
    // Existence is checked before ownership, so an unknown id is 404 for everyone.
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.id == id; });
    if (it == list.end())
        return refused(404, "not_found");
    if (it->owner != uid)
        return refused(403, "not_allowed");
    list.erase(it);
    return ok();
}

// Counted in QString's UTF-16 units and before trimming: 500 units pass, 501 are refused, even if
// the surplus is blanks.
constexpr int kTextLimit = 500;
constexpr int kStoryTextLimit = 300;
}  // namespace

// The StandIn becomes the parent, and the handlers capture this object, so it has to live as long
// as its routes can be called. In a handler, args.value(0) is the id from the path and
// args.value(1) the verb, which is how one path serves two operations.
ProfileContent::ProfileContent(StandIn& standIn, ProfileTraffic& traffic, MemberLookup members)
    : QObject(&standIn), m_standIn(standIn), m_traffic(traffic), m_members(std::move(members))
{
    route(QStringLiteral("/profiles/<arg>/posts"), QStringLiteral("GET=getUserPosts,POST=createPost"), [this](const Call& c) {
        return c.args.value(1) == QLatin1String("POST") ? createPost(c) : userPosts(c);
    });
    route(QStringLiteral("/posts/<arg>"), QStringLiteral("deletePost"), [this](const Call& c) { return deletePost(c); });
    route(QStringLiteral("/posts/<arg>/like"), QStringLiteral("likePost"), [this](const Call& c) { return likePost(c); });
    route(QStringLiteral("/posts/<arg>/comments"), QStringLiteral("GET=getComments,POST=addComment"), [this](const Call& c) {
        return c.args.value(1) == QLatin1String("POST") ? createComment(c) : listComments(c);
    });
    route(QStringLiteral("/comments/<arg>"), QStringLiteral("deleteComment"),
          [this](const Call& c) { return deleteComment(c); });
    route(QStringLiteral("/profiles/<arg>/album"), QStringLiteral("GET=getAlbum,POST=addAlbumImage"), [this](const Call& c) {
        return c.args.value(1) == QLatin1String("POST") ? addToAlbum(c) : album(c);
    });
    route(QStringLiteral("/album/<arg>"), QStringLiteral("deleteAlbumImage"),
          [this](const Call& c) { return deleteFromAlbum(c); });
    route(QStringLiteral("/profiles/<arg>/visitors"), QStringLiteral("getMyVisitors"),
          [this](const Call& c) { return visitors(c); });
    route(QStringLiteral("/stories"), QStringLiteral("createStory"), [this](const Call& c) { return createStory(c); });
    route(QStringLiteral("/stories/<arg>/active"), QStringLiteral("getActiveStories"),
          [this](const Call& c) { return activeStories(c); });
    route(QStringLiteral("/stories/<arg>/viewers"), QStringLiteral("getStoryViewers"),
          [this](const Call& c) { return storyViewers(c); });
    // The same path segment means two things: for GET it is the owner whose stories are read, for
    // DELETE it is the id of a single story.
    route(QStringLiteral("/stories/<arg>"), QStringLiteral("GET=getStories,DELETE=deleteStory"), [this](const Call& c) {
        return c.args.value(1) == QLatin1String("DELETE") ? deleteStory(c) : storyList(c);
    });
    // Registered directly and not through route(), so downloads do not pass through m_traffic and
    // no handler sees them. The stored type is sent back with the bytes.
    standIn.routes().add(QStringLiteral("/uploads/<arg>"), [this](const QStringList& args, const QHttpServerRequest&,
                                                                QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        const auto it = m_uploads.constFind(args.value(0));
        if (it == m_uploads.constEnd())
            return resp.write(Status::NotFound);
        resp.write(it->bytes, it->type);
    });
}

// Wraps a handler for one path. The operation text is either a plain name or a list of verb and
// name pairs, and the name that fits the request is what m_traffic is told.
void ProfileContent::route(const QString& pattern, const QString& operation, ProfileTraffic::Handler handler)
{
    m_standIn.routes().add(pattern, [this, pattern, operation, handler = std::move(handler)](
                                        const QStringList& args, const QHttpServerRequest& req,
                                        QHttpServerResponder&& resp) {
        // The handlers read the verb as the last capture.
        QStringList withVerb = args;
        // Verbs other than these three become "OTHER", which matches no pair and none of the verbs
        // that are compared below.
        withVerb.append(req.method() == QHttpServerRequest::Method::Get      ? QStringLiteral("GET")
                        : req.method() == QHttpServerRequest::Method::Post   ? QStringLiteral("POST")
                        : req.method() == QHttpServerRequest::Method::Delete ? QStringLiteral("DELETE")
                                                                             : QStringLiteral("OTHER"));
        const QString verb = withVerb.last();
        // "GET=a,POST=b" names the operation by the verb.
        QString name = operation;
        // With "GET=getUserPosts,POST=createPost" and the verb POST, the second part matches and
        // its text after 5 characters, "createPost", is the name. A plain name has no such part
        // and stays as it is.
        for (const QString& part : operation.split(QLatin1Char(',')))
            if (part.startsWith(verb + QLatin1Char('=')))
                name = part.mid(verb.size() + 1);
        // The lambda captures by reference, so serve() has to call it before this function
        // returns. The verb is refused inside it, which means that m_traffic gets the request
        // first.
        m_traffic.serve(name, withVerb, req, std::move(resp), [&](const Call& c) -> Answer {
            // Each path takes one or two verbs.
            const bool lists = pattern.endsWith(QLatin1String("/posts")) || pattern.endsWith(QLatin1String("/comments")) ||
                               pattern.endsWith(QLatin1String("/album"));
            // These tests compare the text of the pattern. A path that is renamed in the
            // constructor must be renamed here as well, or its verb check no longer applies.
            if (pattern == QLatin1String("/stories") && verb != QLatin1String("POST"))
                return refused(405, "method");
            if (pattern.endsWith(QLatin1String("/like")) && verb != QLatin1String("POST"))
                return refused(405, "method");
            if ((pattern == QLatin1String("/posts/<arg>") || pattern == QLatin1String("/comments/<arg>") ||
                 pattern == QLatin1String("/album/<arg>")) &&
                verb != QLatin1String("DELETE"))
                return refused(405, "method");
            if (lists && verb != QLatin1String("GET") && verb != QLatin1String("POST"))
                return refused(405, "method");
            Call fixed = c;
            // Puts the verb at index 1 for every pattern. "/stories" captures nothing, so there
            // the verb is the first argument and would otherwise be missing at index 1;
            // createStory() therefore reads no id from the arguments.
            fixed.args = QStringList{c.args.value(0), verb};
            return handler(fixed);
        });
    });
}

// One counter serves all kinds, so numbers are not consecutive within a kind: a post "p4" may be
// followed by a comment "c5". The prefix keeps the kinds apart.
QString ProfileContent::nextId(const char* prefix)
{
    return QString::fromUtf8(prefix) + QString::number(m_next++);
}

// Returns a pointer into m_posts, or null for an unknown id. Adding or removing posts can make it
// invalid, so callers must not keep it across such a change.
ProfileContent::Post* ProfileContent::post(const QString& id)
{
    for (Post& p : m_posts)
        if (p.id == id)
            return &p;
    return nullptr;
}

QString ProfileContent::addPost(const QString& owner, const QString& text, const QStringList& images,
                                const QStringList& likedBy)
{
    const QString id = nextId("p");
    // Prepended, so that userPosts() can walk the list as it stands and give the latest post
    // first.
    m_posts.prepend({id, owner, text, images, likedBy});
    return id;
}

// An id handed in is used as it is and takes no number from the counter; an empty one is replaced
// by a new id. So no stored comment has an empty id, which createComment() depends on.
QString ProfileContent::addComment(const QString& postId, const QString& author, const QString& authorName,
                                   const QString& text, const QString& parentId, const QString& id)
{
    const QString made = id.isEmpty() ? nextId("c") : id;
    m_comments.append({made, postId, parentId, author, authorName, text});
    return made;
}

QString ProfileContent::addPicture(const QString& owner, const QString& url)
{
    const QString id = nextId("a");
    m_pictures.prepend({id, owner, url});
    return id;
}

void ProfileContent::addVisit(const QString& owner, const QString& visitor, const QString& name, const QDateTime& at)
{
    m_visits.prepend({owner, visitor, name, at});
}

// The digest set here covers just the media address. createStory() replaces it with one over the
// sent content, so stories added directly are not matched by its duplicate check in the usual way.
QString ProfileContent::addStory(const QString& owner, const QString& mediaUrl, const QString& mediaType,
                                 const QString& text, const QStringList& viewers)
{
    const QString id = nextId("s");
    m_stories.append({id, owner, mediaUrl, mediaType, text,
                      QCryptographicHash::hash(mediaUrl.toUtf8(), QCryptographicHash::Sha256), viewers});
    return id;
}

// Keeps one entry per visitor and owner by removing the earlier ones before adding the new one, so
// a repeated visit moves to the front and does not raise visitorCount(). Visits to one's own
// profile are not recorded.
void ProfileContent::recordVisit(const QString& owner, const QString& visitor)
{
    if (owner == visitor)
        return;
    // After removeAt(i) the next entry sits at i, so i steps back to meet the loop's increment. At
    // index 0 it becomes -1 and then 0 again, which works because qsizetype is signed. The loop
    // goes on after a match, as addVisit() may have added several.
    for (qsizetype i = 0; i < m_visits.size(); ++i)
        if (m_visits[i].owner == owner && m_visits[i].visitor == visitor)
            m_visits.removeAt(i--);
    const std::optional<Member> who = m_members(visitor);
    // The name is copied at the time of the visit and is empty when the lookup finds nobody; a
    // later change of name does not alter the entry.
    addVisit(owner, visitor, who ? who->name : QString(), QDateTime::currentDateTimeUtc());
}

int ProfileContent::postCount(const QString& owner) const
{
    return static_cast<int>(std::count_if(m_posts.begin(), m_posts.end(), [&](const Post& p) { return p.owner == owner; }));
}

// Adds up the likes over all of the owner's posts: two posts with 3 likes and 1 like give 4.
int ProfileContent::likeCount(const QString& owner) const
{
    int n = 0;
    for (const Post& p : m_posts)
        if (p.owner == owner)
            n += static_cast<int>(p.likedBy.size());
    return n;
}

int ProfileContent::visitorCount(const QString& owner) const
{
    return static_cast<int>(std::count_if(m_visits.begin(), m_visits.end(), [&](const Visit& v) { return v.owner == owner; }));
}

// Turns a picture sent as a data URL into a stored file and returns its address, or nothing when
// the text is malformed, of another kind or not decodable. Callers answer that as "bad_image".
std::optional<QString> ProfileContent::upload(const QString& dataUrl)
{
    static const QString prefix = QStringLiteral("data:image/");
    if (!dataUrl.startsWith(prefix))
        return std::nullopt;
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // For "data:image/png;base64,..." the prefix is 11 long and the comma is at 21, so head is the
    // 10 characters "png;base64". The whole head must match, so further parameters or another
    // spelling are refused.
    const QString head = dataUrl.mid(prefix.size(), comma - prefix.size());
    QString kind;
    if (head == QLatin1String("png;base64"))
        kind = QStringLiteral("png");
    else if (head == QLatin1String("jpeg;base64"))
        kind = QStringLiteral("jpeg");
    else
        return std::nullopt;
    // With this option a stray character makes the decoding fail; by default Qt would skip it and
    // return bytes the client never meant.
    const auto decoded = QByteArray::fromBase64Encoding(dataUrl.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Only what really is a picture of the named kind is kept.
    QBuffer buffer;
    buffer.setData(*decoded);
    QImageReader reader(&buffer, kind.toLatin1());
    // The limit is in megabytes and bounds the decoded image, not the file: a small file with huge
    // dimensions makes read() return a null image. In Qt this setting is static and so applies to
    // the whole process.
    reader.setAllocationLimit(128);
    if (reader.read().isNull())
        return std::nullopt;
    // Gives names like "u7.png". The number keeps two uploads of the same picture apart, and the
    // ending follows the kind that was accepted.
    const QString name = nextId("u") + QLatin1Char('.') + kind;
    m_uploads.insert(name, {QByteArrayLiteral("image/") + kind.toLatin1(), *decoded});
    QUrl url = m_standIn.baseUrl();
    url.setPath(QStringLiteral("/uploads/") + name);
    return url.toString();
}

// The caller picks the name, and a second clip of the same name replaces the first. Unlike
// upload(), it takes the bytes as they are and always labels them as MP4.
QString ProfileContent::uploadClip(const QString& name, const QByteArray& bytes)
{
    m_uploads.insert(name, {QByteArrayLiteral("video/mp4"), bytes});
    QUrl url = m_standIn.baseUrl();
    url.setPath(QStringLiteral("/uploads/") + name);
    return url.toString();
}

QJsonObject ProfileContent::postJson(const Post& p) const
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("text"), p.text},
            {QStringLiteral("image_urls"), QJsonArray::fromStringList(p.images)},
            {QStringLiteral("likes"), p.likedBy.size()},
            {QStringLiteral("liked_by"), QJsonArray::fromStringList(p.likedBy)}};
}

// A known member without posts gets 200 and an empty list; 404 is for an owner the lookup does not
// find.
ProfileContent::Answer ProfileContent::userPosts(const Call& c)
{
    QString owner = c.args.value(0);
    if (owner == QLatin1String("me"))
        owner = c.uid;
    if (!m_members(owner))
        return refused(404, "not_found");
    QJsonArray list;
    for (const Post& p : m_posts)
        if (p.owner == owner)
            list.append(postJson(p));
    return {200, {{QStringLiteral("posts"), list}}};
}

ProfileContent::Answer ProfileContent::createPost(const Call& c)
{
    // Posting works through "me" alone; the caller's own id written out in the path is refused as
    // well.
    if (c.args.value(0) != QLatin1String("me"))
        return refused(403, "not_allowed");
    if (!m_members(c.uid))
        return refused(404, "no_profile");
    const QJsonValue text = c.body.value(QLatin1String("text"));
    const QJsonValue images = c.body.value(QLatin1String("images"));
    // Both fields must be there with the right type, though each may be empty: text "" with one
    // image passes, and so does text with an empty array. Five images are refused.
    if (!text.isString() || !images.isArray() || text.toString().size() > kTextLimit || images.toArray().size() > 4)
        return refused(400, "bad_body");
    QStringList urls;
    for (const QJsonValue& i : images.toArray()) {
        // An entry that is not a string turns into an empty text here and ends as "bad_image".
        const std::optional<QString> url = upload(i.toString());
        if (!url)
            return refused(400, "bad_image");
        urls.append(*url);
    }
    // Checked on the trimmed text, so blanks alone do not make a post, while blanks with an image
    // do and are stored as an empty text.
    if (text.toString().trimmed().isEmpty() && urls.isEmpty())
        return refused(400, "empty_post");
    return ok({{QStringLiteral("id"), addPost(c.uid, text.toString().trimmed(), urls)}});
}

ProfileContent::Answer ProfileContent::deletePost(const Call& c)
{
    const Post* p = post(c.args.value(0));
    if (!p)
        return refused(404, "not_found");
    if (p->owner != c.uid)
        return refused(403, "not_allowed");
    // Copied because p points into m_posts, and the removal in the next line leaves it invalid
    // while the comments still have to be matched.
    const QString id = p->id;
    m_posts.removeIf([&](const Post& x) { return x.id == id; });
    m_comments.removeIf([&](const Comment& x) { return x.postId == id; });
    return ok();
}

ProfileContent::Answer ProfileContent::likePost(const Call& c)
{
    Post* p = post(c.args.value(0));
    if (!p)
        return refused(404, "not_found");
    const std::optional<Member> owner = m_members(p->owner);
    // othersMayComment governs likes as well as comments. Owners may always like their own posts,
    // whatever the setting.
    if (p->owner != c.uid && owner && !owner->othersMayComment)
        return refused(403, "not_allowed");
    // A toggle: the first call adds the caller and answers liked true, the next removes them and
    // answers false. The likes in the answer are counted after the change.
    const bool liked = !p->likedBy.contains(c.uid);
    if (liked)
        p->likedBy.append(c.uid);
    else
        p->likedBy.removeAll(c.uid);
    return ok({{QStringLiteral("liked"), liked}, {QStringLiteral("likes"), p->likedBy.size()}});
}

ProfileContent::Answer ProfileContent::listComments(const Call& c)
{
    const Post* p = post(c.args.value(0));
    if (!p)
        return refused(404, "not_found");
    QJsonArray list;
    for (const Comment& k : m_comments) {
        if (k.postId != p->id)
            continue;
        // The author's id is not sent; the client gets the name and whether the comment is its
        // own. A comment without a parent has parent_id null, not an empty text.
        list.append(QJsonObject{{QStringLiteral("id"), k.id},
                                {QStringLiteral("parent_id"), k.parentId.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                                   : QJsonValue(k.parentId)},
                                {QStringLiteral("authorName"), k.authorName},
                                {QStringLiteral("text"), k.text},
                                {QStringLiteral("isMine"), k.author == c.uid}});
    }
    return {200, {{QStringLiteral("comments"), list}}};
}

ProfileContent::Answer ProfileContent::createComment(const Call& c)
{
    const Post* p = post(c.args.value(0));
    if (!p)
        return refused(404, "not_found");
    const std::optional<Member> owner = m_members(p->owner);
    if (p->owner != c.uid && owner && !owner->othersMayComment)
        return refused(403, "not_allowed");
    // The length is measured on the text as sent, the emptiness on the trimmed text, and the
    // trimmed text is what is stored.
    const QJsonValue text = c.body.value(QLatin1String("text"));
    if (!text.isString() || text.toString().trimmed().isEmpty() || text.toString().size() > kTextLimit)
        return refused(400, "bad_text");
    QString parent;
    // Presence of the key decides. A parentId of null is read as an empty text, matches no comment
    // and is refused, so a top-level comment must leave the key out. The parent must also belong
    // to the same post.
    if (c.body.contains(QLatin1String("parentId"))) {
        parent = c.body.value(QLatin1String("parentId")).toString();
        const bool known = std::any_of(m_comments.begin(), m_comments.end(),
                                       [&](const Comment& k) { return k.id == parent && k.postId == p->id; });
        if (!known)
            return refused(400, "unknown_parent");
    }
    const std::optional<Member> me = m_members(c.uid);
    return ok({{QStringLiteral("id"),
                addComment(p->id, c.uid, me ? me->name : QString(), text.toString().trimmed(), parent)}});
}

ProfileContent::Answer ProfileContent::deleteComment(const Call& c)
{
    const QString id = c.args.value(0);
    const auto it = std::find_if(m_comments.begin(), m_comments.end(), [&](const Comment& k) { return k.id == id; });
    if (it == m_comments.end())
        return refused(404, "not_found");
    const Post* p = post(it->postId);
    // The author may delete the comment, and so may the owner of the post it stands under. If the
    // post cannot be found, the author alone may.
    if (it->author != c.uid && (!p || p->owner != c.uid))
        return refused(403, "not_allowed");
    // The ids are gathered first, because the list must not change while it is being walked. The
    // comment and those that name it as parent are then removed in one pass.
    QSet<QString> gone{id};
    for (const Comment& k : m_comments)
        if (k.parentId == id)
            gone.insert(k.id);
    m_comments.removeIf([&](const Comment& k) { return gone.contains(k.id); });
    return ok();
}

// Resolves "me" and treats an unknown owner as userPosts() does; a member without pictures gets an
// empty list.
ProfileContent::Answer ProfileContent::album(const Call& c)
{
    QString owner = c.args.value(0);
    if (owner == QLatin1String("me"))
        owner = c.uid;
    if (!m_members(owner))
        return refused(404, "not_found");
    QJsonArray list;
    for (const Picture& p : m_pictures)
        if (p.owner == owner)
            list.append(QJsonObject{{QStringLiteral("id"), p.id}, {QStringLiteral("url"), p.url}});
    return {200, {{QStringLiteral("album"), list}}};
}

ProfileContent::Answer ProfileContent::addToAlbum(const Call& c)
{
    if (c.args.value(0) != QLatin1String("me"))
        return refused(403, "not_allowed");
    const std::optional<QString> url = upload(textOf(c.body, "image"));
    if (!url)
        return refused(400, "bad_image");
    return ok({{QStringLiteral("id"), addPicture(c.uid, *url)}});
}

ProfileContent::Answer ProfileContent::deleteFromAlbum(const Call& c)
{
    return removeOwn(m_pictures, c.args.value(0), c.uid);
}

ProfileContent::Answer ProfileContent::visitors(const Call& c)
{
    // Visits are private to the owner, so the path accepts no id but "me". A wrong verb is
    // answered here with the same 403, as route() has no verb check for this path.
    if (c.args.value(0) != QLatin1String("me") || c.args.value(1) != QLatin1String("GET"))
        return refused(403, "not_allowed");
    QJsonArray list;
    for (const Visit& v : m_visits)
        if (v.owner == c.uid)
            list.append(QJsonObject{{QStringLiteral("visitor_name"), v.name},
                                    {QStringLiteral("visited_at"), v.at.toString(Qt::ISODate)}});
    return {200, {{QStringLiteral("visitors"), list}}};
}

// Reading has a side effect: the caller is entered as a viewer of each story listed, which is why
// the loop takes the stories by non-const reference. Owners do not count as their own viewers, and
// a second look adds nothing.
ProfileContent::Answer ProfileContent::storyList(const Call& c)
{
    const QString owner = c.args.value(0);
    QJsonArray list;
    for (Story& s : m_stories) {
        if (s.owner != owner)
            continue;
        // The viewer is the bearer, whatever name the client sends.
        if (c.uid != owner && !s.viewers.contains(c.uid))
            s.viewers.append(c.uid);
        QJsonObject o{{QStringLiteral("id"), s.id}, {QStringLiteral("text"), s.text}};
        // A story of text alone carries neither media key, so the client can tell the kinds apart
        // by their presence.
        if (!s.mediaUrl.isEmpty()) {
            o.insert(QStringLiteral("media_url"), s.mediaUrl);
            o.insert(QStringLiteral("media_type"), s.mediaType);
        }
        list.append(o);
    }
    if (list.isEmpty())
        return refused(404, "no_stories");
    return {200, {{QStringLiteral("stories"), list}}};
}

// Answers 200 with false for an owner without stories, where storyList() answers 404, and does not
// mark the caller as a viewer.
ProfileContent::Answer ProfileContent::activeStories(const Call& c)
{
    const QString owner = c.args.value(0);
    const bool any = std::any_of(m_stories.begin(), m_stories.end(), [&](const Story& s) { return s.owner == owner; });
    return {200, {{QStringLiteral("active"), any}}};
}

ProfileContent::Answer ProfileContent::createStory(const Call& c)
{
    if (!m_members(c.uid))
        return refused(404, "no_profile");
    const QJsonValue text = c.body.value(QLatin1String("text"));
    const QJsonValue media = c.body.value(QLatin1String("media"));
    // media may be left out, but null is refused as "bad_body". An empty string passes this line
    // and then fails in upload() as "bad_image".
    if (!text.isString() || text.toString().size() > kStoryTextLimit || (!media.isUndefined() && !media.isString()))
        return refused(400, "bad_body");
    // Covers media and text together, so the same picture with a new text is a new story. The line
    // break between them keeps media "a" with text "bc" apart from media "ab" with text "c".
    const QByteArray digest = QCryptographicHash::hash(media.toString().toUtf8() + '\n' + text.toString().toUtf8(),
                                                       QCryptographicHash::Sha256);
    // Runs before the upload, so a repeated story does not store its picture a second time. The
    // comparison is per owner; two people may send the same content.
    for (const Story& s : m_stories)
        if (s.owner == c.uid && s.mediaDigest == digest)
            return refused(409, "story_exists");
    QString url;
    if (media.isString()) {
        const std::optional<QString> up = upload(media.toString());
        if (!up)
            return refused(400, "bad_image");
        url = *up;
    }
    if (url.isEmpty() && text.toString().trimmed().isEmpty())
        return refused(400, "empty_story");
    // The type can be fixed because upload() accepts nothing but pictures.
    const QString id = addStory(c.uid, url, url.isEmpty() ? QString() : QStringLiteral("image"), text.toString());
    // Has to follow addStory() directly, since last() is then the story just appended. The digest
    // set there is taken from the upload's address, which is new each time and would not reveal a
    // repeat.
    m_stories.last().mediaDigest = digest;
    return ok({{QStringLiteral("id"), id}});
}

ProfileContent::Answer ProfileContent::deleteStory(const Call& c)
{
    return removeOwn(m_stories, c.args.value(0), c.uid);
}

// Open to the story's owner alone. Names are looked up now and not when the story was seen, and a
// viewer the lookup does not find is listed by id.
ProfileContent::Answer ProfileContent::storyViewers(const Call& c)
{
    const QString id = c.args.value(0);
    const auto it = std::find_if(m_stories.begin(), m_stories.end(), [&](const Story& s) { return s.id == id; });
    if (it == m_stories.end())
        return refused(404, "not_found");
    if (it->owner != c.uid)
        return refused(403, "not_allowed");
    QJsonArray list;
    for (const QString& v : it->viewers) {
        const std::optional<Member> who = m_members(v);
        list.append(QJsonObject{{QStringLiteral("name"), who ? who->name : v}});
    }
    return {200, {{QStringLiteral("viewers"), list}}};
}

}  // namespace kv::standin
