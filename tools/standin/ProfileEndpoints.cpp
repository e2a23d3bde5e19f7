#include "ProfileEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "CompanionMember.h"
#include "EntryVideos.h"
#include "ProfileContent.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QTimeZone>

namespace kv::standin {

namespace {
using Status = QHttpServerResponder::StatusCode;

// Body of a refused request. Handlers send it with an error status, while patch() returns it as an
// ordinary answer, so a client has to read "ok" as well as the status.
QJsonObject refusal(const QString& reason)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

// Reads the slugs that patch() accepts for a frame. A file that can't be opened or parsed gives an
// empty list, and then each non-empty slug is refused as unknown_frame.
QStringList frameSlugs()
{
    // KV_STANDIN_DATA_DIR must expand to a string literal, as it is joined to the file name at
    // compile time.
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/royal_frames.json"));
    QStringList slugs;
    if (!f.open(QIODevice::ReadOnly))
        return slugs;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("frames")).toArray())
        slugs.append(v.toObject().value(QLatin1String("slug")).toString());
    return slugs;
}

// An entry on offer. The id also picks the clip URL from entryVideos(), and both strings are
// UTF-8, hence fromUtf8 where they are read.
struct SeedEntry {
    const char* id;
    const char* name;
};
constexpr SeedEntry kSeedEntries[] = {{"royal_gate", "بوابة الملوك"}, {"crown_fire", "نار التاج"}};
}  // namespace

// The designs patch() accepts for "card-design". The list is built on first use and lives until
// the program ends, so the returned reference may be kept.
const QStringList& ProfileEndpoints::designKeys()
{
    static const QStringList keys{
        QStringLiteral("royal-aurora"),  QStringLiteral("royal-blossom"), QStringLiteral("royal-crimson"),
        QStringLiteral("royal-desert"),  QStringLiteral("royal-emerald"), QStringLiteral("royal-empire"),
        QStringLiteral("royal-galaxy"),  QStringLiteral("royal-icy"),     QStringLiteral("royal-noir"),
        QStringLiteral("royal-oasis"),   QStringLiteral("royal-stardust"), QStringLiteral("royal-sunset")};
    return keys;
}

// Passing standIn as the QObject parent ties this object's life to it and is what lets of() find
// it. The handlers registered here capture this, so the object has to live as long as the routes
// can be called.
ProfileEndpoints::ProfileEndpoints(StandIn& standIn)
    : QObject(&standIn), m_standIn(standIn), m_frames(frameSlugs()), m_traffic(standIn)
{
    // The lookup seeds first, so content can ask about a seeded member before a profile was
    // requested. A profile without "commentsBlocked" reads as false there, which means others may
    // comment; an unknown uid gives nullopt.
    m_content = new ProfileContent(standIn, m_traffic, [this](const QString& uid) -> std::optional<ProfileContent::Member> {
        ensureSeeded();
        const auto it = m_profiles.constFind(uid);
        if (it == m_profiles.constEnd())
            return std::nullopt;
        return ProfileContent::Member{it->value(QLatin1String("name")).toString(),
                                      !it->value(QLatin1String("commentsBlocked")).toBool()};
    });
    EncodedRoutes& routes = standIn.routes();
    routes.add(QStringLiteral("/royal-entries"), [this](const QStringList&, const QHttpServerRequest& req,
                                                        QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        if (!m_standIn.auth().bearerUser(req))
            return resp.write(Status::Unauthorized);
        // A non-zero m_entriesStatus replaces the list with that bare status, but only for a
        // caller with a valid bearer: with 503 set, a caller without one still gets 401.
        if (m_entriesStatus != 0)
            return resp.write(Status(m_entriesStatus));
        resp.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries()}}));
    });
    routes.add(QStringLiteral("/profiles/<arg>"), [this](const QStringList& args, const QHttpServerRequest& req,
                                                         QHttpServerResponder&& resp) {
        ensureSeeded();
        // PATCH alone counts as an update. Other methods are served under the name "getProfile",
        // and those that aren't GET are answered 405 inside the handler.
        const bool update = req.method() == QHttpServerRequest::Method::Patch;
        // The handler holds req by reference, so it may run only while this route call is still
        // active.
        m_traffic.serve(update ? QStringLiteral("updateProfile") : QStringLiteral("getProfile"), args, req,
                        std::move(resp), [this, &req, update](const ProfileTraffic::Call& c) -> ProfileTraffic::Answer {
                            if (update)
                                return updateMe(c);
                            if (req.method() != QHttpServerRequest::Method::Get)
                                return {405, refusal(QStringLiteral("method"))};
                            return shownProfile(c);
                        });
    });
    // One route per setting, all sharing this handler. "what" is captured by value because the
    // loop variable is gone by the time a request arrives.
    for (const QString& what : {QStringLiteral("frame"), QStringLiteral("card-design"), QStringLiteral("entry"),
                               QStringLiteral("entry-effect")}) {
        routes.add(QStringLiteral("/profiles/me/") + what, [this, what](const QStringList&, const QHttpServerRequest& req,
                                                                       QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            if (req.method() != QHttpServerRequest::Method::Patch)
                return resp.write(Status::MethodNotAllowed);
            const std::optional<QString> uid = m_standIn.auth().bearerUser(req);
            if (!uid)
                return resp.write(Status::Unauthorized);
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(req.body(), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject())
                return resp.write(QJsonDocument(refusal(QStringLiteral("bad_body"))), Status::BadRequest);
            // The record is a copy with the path added; patch() gets the body as sent. It is
            // appended before patch() judges it, so m_patches also holds well-formed requests that
            // are then refused, but not those stopped by method, bearer or bad JSON.
            QJsonObject kept = doc.object();
            kept.insert(QStringLiteral("_path"), QStringLiteral("/profiles/me/") + what);
            m_patches.append(kept);
            // Sent with the default status 200 even when patch() refuses; the refusal shows only
            // as "ok": false with its reason.
            resp.write(QJsonDocument(patch(what, *uid, doc.object())));
        });
    }
}

ProfileEndpoints& ProfileEndpoints::of(StandIn& standIn)
{
    // Works through the parent link set in the constructor. A ProfileEndpoints must already exist
    // for this StandIn, since the pointer is dereferenced without a check.
    return *standIn.findChild<ProfileEndpoints*>();
}

// Built anew on each call because the URLs depend on the server's address. patch() checks entry
// ids against this same list, so what is offered and what is accepted can't drift apart.
QJsonArray ProfileEndpoints::entries() const
{
    QJsonArray list;
    for (const SeedEntry& e : kSeedEntries) {
        const QString id = QString::fromUtf8(e.id);
        QUrl poster = m_standIn.baseUrl();
        poster.setPath(QStringLiteral("/test-images/gold-ring.png"));
        list.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("name"), QString::fromUtf8(e.name)},
                                {QStringLiteral("video_url"), m_standIn.entryVideos().url(id).toString()},
                                {QStringLiteral("poster_url"), poster.toString()}});
    }
    return list;
}

// Replaces the whole profile. Seeding runs first where it can, because a later seeding would
// overwrite a profile stored under one of the fixed seed ids.
void ProfileEndpoints::setProfile(const QString& uid, QJsonObject profile)
{
    ensureSeeded();
    m_profiles.insert(uid, std::move(profile));
}

// Turns a royal account into a profile. The first profile for a uid wins, so later calls don't
// undo changes the member has made since.
void ProfileEndpoints::noteRoyal(const QString& uid, const QString& name, const QJsonObject& account)
{
    if (uid.isEmpty() || m_profiles.contains(uid))
        return;
    // Passes strings through and turns a missing or otherwise typed value into null, so the key is
    // present in the profile either way.
    auto optText = [&account](const char* key) -> QJsonValue {
        const QJsonValue v = account.value(QLatin1String(key));
        return v.isString() ? v : QJsonValue(QJsonValue::Null);
    };
    // Two fields are easily confused: "hasEntryEffect" is the right to the effect, taken from the
    // account, while "entryEffect" is the member's own switch and starts on. patch() lets the
    // switch change only where the right is held.
    setProfile(uid, {{QStringLiteral("name"), name},
                     {QStringLiteral("avatarUrl"), optText("avatar")},
                     {QStringLiteral("activeFrame"), optText("royalFrame")},
                     {QStringLiteral("cardDesign"), account.value(QLatin1String("cardDesign")).toString()},
                     {QStringLiteral("entryId"), optText("entryVideo")},
                     {QStringLiteral("entryEffect"), true},
                     {QStringLiteral("isRoyal"), true},
                     {QStringLiteral("hasEntryEffect"), account.value(QLatin1String("entryEffect")).toBool()}});
}

// Changes one setting of the caller's profile in place. Each branch makes its checks before its
// insert, so a refusal leaves the profile as it was.
QJsonObject ProfileEndpoints::patch(const QString& what, const QString& uid, const QJsonObject& body)
{
    auto it = m_profiles.find(uid);
    if (it == m_profiles.end())
        return refusal(QStringLiteral("no_profile"));
    QJsonObject& p = *it;
    const bool royal = p.value(QLatin1String("isRoyal")).toBool();
    if (what == QLatin1String("frame")) {
        const QJsonValue slug = body.value(QLatin1String("slug"));
        if (!slug.isString())
            return refusal(QStringLiteral("bad_slug"));
        // An empty slug skips the list check and clears the frame to null. Unlike card design and
        // entry, a frame doesn't need a royal profile.
        if (!slug.toString().isEmpty() && !m_frames.contains(slug.toString()))
            return refusal(QStringLiteral("unknown_frame"));
        p.insert(QStringLiteral("activeFrame"),
                 slug.toString().isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(slug.toString()));
    } else if (what == QLatin1String("card-design")) {
        const QJsonValue key = body.value(QLatin1String("designId"));
        if (!royal)
            return refusal(QStringLiteral("not_royal"));
        if (!key.isString() || !designKeys().contains(key.toString()))
            return refusal(QStringLiteral("unknown_design"));
        p.insert(QStringLiteral("cardDesign"), key.toString());
    } else if (what == QLatin1String("entry")) {
        const QJsonValue id = body.value(QLatin1String("entryId"));
        if (!royal)
            return refusal(QStringLiteral("not_royal"));
        // An explicit null is known from the start and clears the entry. "crown_fire" becomes
        // known by matching the list; a number or a missing entryId never does and is refused.
        bool known = id.isNull();
        for (const QJsonValue& e : entries())
            known = known || (id.isString() && e.toObject().value(QLatin1String("id")) == id);
        if (!known || !body.contains(QLatin1String("entryId")))
            return refusal(QStringLiteral("unknown_entry"));
        p.insert(QStringLiteral("entryId"), id);
    } else {
        const QJsonValue enabled = body.value(QLatin1String("enabled"));
        if (!p.value(QLatin1String("hasEntryEffect")).toBool())
            return refusal(QStringLiteral("no_entry_effect"));
        if (!enabled.isBool())
            return refusal(QStringLiteral("bad_value"));
        p.insert(QStringLiteral("entryEffect"), enabled.toBool());
    }
    return {{QStringLiteral("ok"), true}};
}

// Answers with a copy of the profile, extended with counts and the viewer's comment right, so
// nothing added here is stored.
ProfileTraffic::Answer ProfileEndpoints::shownProfile(const ProfileTraffic::Call& c)
{
    const QString uid = c.args.value(0);
    const auto it = m_profiles.constFind(uid);
    if (it == m_profiles.constEnd())
        return {404, refusal(QStringLiteral("not_found"))};
    // Recorded ahead of the counts below, so the visitor figure is taken after this visit.
    m_content->recordVisit(uid, c.uid);
    QJsonObject shown = *it;
    // Read before the loop removes it. The three removed flags are internal, and clients see only
    // what follows from them, such as viewerCanComment: on a profile with comments blocked it is
    // true for the owner and false for others.
    const bool blocked = shown.value(QLatin1String("commentsBlocked")).toBool();
    for (const char* key : {"isRoyal", "hasEntryEffect", "commentsBlocked"})
        shown.remove(QLatin1String(key));
    shown.insert(QStringLiteral("stats"), QJsonObject{{QStringLiteral("posts"), m_content->postCount(uid)},
                                                      {QStringLiteral("likes"), m_content->likeCount(uid)},
                                                      {QStringLiteral("visitors"), m_content->visitorCount(uid)}});
    shown.insert(QStringLiteral("viewerCanComment"), c.uid == uid || !blocked);
    return {200, {{QStringLiteral("profile"), shown}}};
}

// Applies avatar, cover and bio together or not at all. Edits go to a copy that is stored at the
// end, so a good avatar sent with a bad bio leaves the profile unchanged.
ProfileTraffic::Answer ProfileEndpoints::updateMe(const ProfileTraffic::Call& c)
{
    if (c.args.value(0) != QLatin1String("me"))
        return {403, refusal(QStringLiteral("not_allowed"))};
    auto it = m_profiles.find(c.uid);
    if (it == m_profiles.end())
        return {404, refusal(QStringLiteral("no_profile"))};
    QJsonObject changed = *it;
    QJsonObject answer{{QStringLiteral("ok"), true}};
    for (const char* key : {"avatar", "cover"}) {
        const QJsonValue v = c.body.value(QLatin1String(key));
        // A missing key means no change, whereas null or a non-string is refused as bad_image; a
        // picture can be replaced here but not removed.
        if (v.isUndefined())
            continue;
        const std::optional<QString> url = v.isString() ? m_content->upload(v.toString()) : std::nullopt;
        if (!url)
            return {400, refusal(QStringLiteral("bad_image"))};
        const QString field = QLatin1String(key) + QStringLiteral("Url");
        changed.insert(field, *url);
        answer.insert(field, *url);
    }
    const QJsonValue bio = c.body.value(QLatin1String("bio"));
    if (!bio.isUndefined()) {
        // The limit applies before trimming and counts UTF-16 units: 495 letters followed by 10
        // spaces make 505 and are refused. A null bio is refused too; an empty or blank string is
        // what clears it.
        if (!bio.isString() || bio.toString().size() > 500)
            return {400, refusal(QStringLiteral("bad_bio"))};
        const QString text = bio.toString().trimmed();
        changed.insert(QStringLiteral("bio"), text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text));
    }
    *it = changed;
    return {200, answer};
}

// Makes sure a member has a profile without replacing one that exists. Seeding comes first so that
// seeded profiles count as existing.
void ProfileEndpoints::noteMember(const QString& uid, const QString& name, const QJsonObject& account, bool royal)
{
    ensureSeeded();
    if (uid.isEmpty())
        return;
    if (royal)
        noteRoyal(uid, name, account);
    else if (!m_profiles.contains(uid))
        m_profiles.insert(uid, {{QStringLiteral("name"), name},
                                {QStringLiteral("avatarUrl"), QJsonValue::Null},
                                {QStringLiteral("bio"), QJsonValue::Null},
                                {QStringLiteral("entryEffect"), true}});
    // "coverUrl" doubles as the mark that the demo content is in place. seedRoyalRana sets it, so
    // a repeated call doesn't add the posts, pictures and stories a second time.
    if (name == QLatin1String("Royal Rana") && account.value(QLatin1String("password")).isString() &&
        !m_profiles.value(uid).contains(QLatin1String("coverUrl")))
        seedRoyalRana(uid);
}

void ProfileEndpoints::ensureSeeded()
{
    // Seeds carry the stand-in's own URLs, known once it listens.
    if (m_seeded || m_standIn.port() == 0)
        return;
    // Set before the work starts, so a member lookup made while seeding returns from here at once
    // instead of seeding again.
    m_seeded = true;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Stores a profile with common defaults, then lays "more" over them, so a given key wins: the
    // null bio for kNoBio replaces the "Hello from" text.
    auto plain = [this](const QString& uid, const QString& name, QJsonObject more) {
        QJsonObject p{{QStringLiteral("name"), name}, {QStringLiteral("avatarUrl"), QJsonValue::Null},
                      {QStringLiteral("bio"), QStringLiteral("Hello from ") + name}, {QStringLiteral("entryEffect"), true}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            p.insert(it.key(), it.value());
        m_profiles.insert(uid, p);
    };
    // Both ended members keep "isRoyal" true with "expiresAt" in the past. patch() looks only at
    // the flag, so it still accepts their card design and entry changes.
    plain(kEnded12h, QStringLiteral("Ended Eman"), {{QStringLiteral("expiresAt"), now.addSecs(-12 * 3600).toString(Qt::ISODate)},
                                                    {QStringLiteral("isRoyal"), true}});
    plain(kEnded2d, QStringLiteral("Lapsed Layla"), {{QStringLiteral("expiresAt"), now.addDays(-2).toString(Qt::ISODate)},
                                                     {QStringLiteral("isRoyal"), true}});
    plain(kNoBio, QStringLiteral("Quiet Qais"), {{QStringLiteral("bio"), QJsonValue::Null}});
    plain(kNoComments, QStringLiteral("Closed Cala"), {{QStringLiteral("commentsBlocked"), true}});
    QUrl picture = m_standIn.baseUrl();
    picture.setPath(QStringLiteral("/test-images/qais-post.png"));
    m_content->addPost(kNoBio, QStringLiteral("A quiet day"), {picture.toString()});
    m_content->addPost(kNoComments, QStringLiteral("Comments are closed here"), {});
    // The seeded room members.
    plain(CompanionMember::kIdentity, CompanionMember::kName, {});
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/sessions.json"));
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject rooms = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("rooms")).toObject();
        for (const QJsonValue& room : rooms)
            for (const QJsonValue& m : room.toObject().value(QLatin1String("members")).toArray()) {
                const QJsonObject member = m.toObject();
                const QString id = member.value(QLatin1String("identity")).toString();
                // The contains check keeps the companion and the fixed seeds above, and adds a
                // member listed in several rooms only once.
                if (!id.isEmpty() && !m_profiles.contains(id))
                    plain(id, member.value(QLatin1String("name")).toString(), {});
            }
    }
}

// Gives one member a full profile with posts, a comment thread, an album, visits and stories. It
// adds content on each call, so callers must make sure it runs once per uid.
void ProfileEndpoints::seedRoyalRana(const QString& uid)
{
    ensureSeeded();
    // The trailing slash is stripped because image() adds its own, which avoids a double slash in
    // the URLs.
    const QString base = m_standIn.baseUrl().toString(QUrl::StripTrailingSlash);
    auto image = [&base](const QString& name) { return base + QStringLiteral("/test-images/") + name + QStringLiteral(".png"); };
    QJsonObject p = m_profiles.value(uid);
    p.insert(QStringLiteral("name"), QStringLiteral("Royal Rana"));
    p.insert(QStringLiteral("coverUrl"), image(QStringLiteral("rana-cover")));
    if (!p.value(QLatin1String("avatarUrl")).isString())
        p.insert(QStringLiteral("avatarUrl"), image(QStringLiteral("rana")));
    p.insert(QStringLiteral("bio"), QStringLiteral("Queen of the evening rooms 👑"));
    // The extra hour keeps the whole days left at 12 for the first hour after seeding; with
    // exactly 12 days it would fall to 11 a moment later.
    p.insert(QStringLiteral("expiresAt"),
             QDateTime::currentDateTimeUtc().addDays(12).addSecs(3600).toString(Qt::ISODate));
    p.insert(QStringLiteral("isRoyal"), true);
    if (!p.contains(QLatin1String("entryEffect")))
        p.insert(QStringLiteral("entryEffect"), true);
    if (!p.contains(QLatin1String("hasEntryEffect")))
        p.insert(QStringLiteral("hasEntryEffect"), true);
    if (!p.contains(QLatin1String("cardDesign")))
        p.insert(QStringLiteral("cardDesign"), QStringLiteral("royal-empire"));
    // p is a copy, so the changes count only from here. Storing it before the content is added
    // lets member lookups see the finished profile.
    m_profiles.insert(uid, p);

    ProfileContent& c = *m_content;
    const QString first = c.addPost(uid, QStringLiteral("Sunset over the old city"),
                                    {image(QStringLiteral("post-sunset")), image(QStringLiteral("post-city"))},
                                    {kNoBio, CompanionMember::kIdentity});
    const QString second = c.addPost(uid, QStringLiteral("Thank you all for tonight!"), {}, {kEnded2d});
    c.addPost(uid, QString(), {image(QStringLiteral("post-crown"))});
    // The returned ids build a thread three levels deep: top, the owner's reply, and a reply to
    // that reply. The last one has a fixed id so it can be referred to from outside.
    const QString top = c.addComment(second, kNoBio, QStringLiteral("Quiet Qais"), QStringLiteral("What a night"));
    const QString reply = c.addComment(second, uid, QStringLiteral("Royal Rana"), QStringLiteral("Thanks Qais!"), top);
    c.addComment(second, kEnded2d, QStringLiteral("Lapsed Layla"), QStringLiteral("Agreed"), reply, kReplyToReply);
    // Its parent id belongs to no comment added here, which gives clients a reply without a parent
    // to deal with.
    c.addComment(second, kEnded12h, QStringLiteral("Ended Eman"), QStringLiteral("Answer to nothing"),
                 QStringLiteral("c-gone"), kOrphanComment);
    c.addComment(first, CompanionMember::kIdentity, CompanionMember::kName, QStringLiteral("جميل جداً"));
    // Counts down, so album-12 is added first and album-1 last.
    for (int i = 12; i >= 1; --i)
        c.addPicture(uid, image(QStringLiteral("album-%1").arg(i)));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    c.addVisit(uid, kEnded2d, QStringLiteral("Lapsed Layla"), now.addDays(-3));
    c.addVisit(uid, kNoBio, QStringLiteral("Quiet Qais"), now.addDays(-1));
    // The three stories cover different shapes: a picture with text, text with no media, and a
    // clip with no text and no viewers yet.
    c.addStory(uid, image(QStringLiteral("story-crown")), QStringLiteral("image"), QStringLiteral("Tonight at nine"),
               {kNoBio, kEnded2d});
    c.addStory(uid, QString(), QString(), QStringLiteral("Thank you for 1000 visits!"), {kNoBio});
    c.addStory(uid, m_standIn.entryVideos().url(kStoryClip).toString(), QStringLiteral("video"), QString(), {});
}

}  // namespace kv::standin
