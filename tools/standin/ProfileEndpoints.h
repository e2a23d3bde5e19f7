#pragma once

#include "ProfileTraffic.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace kv::standin {

class StandIn;
class ProfileContent;

// The profile record and the cosmetic choices, behind a bearer token:
// GET "/profiles/<uid>" {"profile": ...} (404 for an unknown user), GET "/royal-entries"
// {"entries": [{id, name, video_url, poster_url}]} (seeded with stand-in URLs), and the PATCHes
// "/profiles/me/frame" {"slug"}, "/profiles/me/card-design" {"designId"}, "/profiles/me/entry"
// {"entryId" or null}, "/profiles/me/entry-effect" {"enabled"} into the bearer user's own
// record. Every right is checked here: a frame must be known, card design and entry video need
// a royal record, the entry switch an entry effect; a refusal answers {"ok": false, "reason"}.
// PATCH "/profiles/me" {"avatar"?, "cover"?, "bio"?} changes the bearer's own record; the posts,
// album, visitors and stories are ProfileContent's. A GET of someone else's profile records a
// visit by the bearer (the "visitorName" query is not trusted for who it was).
//
// Every member has a record from its first entry, with the name it entered under; a login with a
// seeded account gets the seeded one ("Royal Rana": cover, bio, posts, comments, album, visitors
// and stories). Fixed records for tests: kEnded12h, kEnded2d, kNoBio, kNoComments.
class ProfileEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit ProfileEndpoints(StandIn& standIn);
    [[nodiscard]] static ProfileEndpoints& of(StandIn& standIn);

    // Sets (or replaces) a user's record; "isRoyal" and "hasEntryEffect" are the rights.
    void setProfile(const QString& uid, QJsonObject profile);
    [[nodiscard]] QJsonObject profile(const QString& uid) const { return m_profiles.value(uid); }
    void forget(const QString& uid) { m_profiles.remove(uid); }
    // A royal member who joined: its record from the account, kept when it has one.
    void noteRoyal(const QString& uid, const QString& name, const QJsonObject& account);
    // Any member who joined: royal ones as above, others a plain record with the name; the
    // seeded accounts' profiles attached.
    void noteMember(const QString& uid, const QString& name, const QJsonObject& account, bool royal);
    // Royal Rana's seeded profile, posts, comments, album, visitors and stories under uid.
    void seedRoyalRana(const QString& uid);

    static inline const QString kEnded12h = QStringLiteral("profile-ended-12h");
    static inline const QString kEnded2d = QStringLiteral("profile-ended-2d");
    static inline const QString kNoBio = QStringLiteral("profile-no-bio");
    static inline const QString kNoComments = QStringLiteral("profile-no-comments");
    // The seeded comment answering a missing one, and the reply to a reply.
    static inline const QString kOrphanComment = QStringLiteral("c-orphan");
    static inline const QString kReplyToReply = QStringLiteral("c-reply-reply");

    [[nodiscard]] ProfileTraffic& traffic() { return m_traffic; }
    [[nodiscard]] ProfileContent& content() { return *m_content; }
    // The name of a story clip served by the entry videos (set by whoever makes clips).
    static inline const QString kStoryClip = QStringLiteral("story_clip");
    // The bodies of the PATCHes as received, in order.
    [[nodiscard]] const QList<QJsonObject>& patches() const { return m_patches; }
    // Status of GET "/royal-entries" (0: 200 with the seed).
    void setEntriesStatus(int status) { m_entriesStatus = status; }
    [[nodiscard]] QJsonArray entries() const;
    // The card design keys the client knows.
    [[nodiscard]] static const QStringList& designKeys();

private:
    void ensureSeeded();
    ProfileTraffic::Answer shownProfile(const ProfileTraffic::Call& c);
    ProfileTraffic::Answer updateMe(const ProfileTraffic::Call& c);
    QJsonObject patch(const QString& what, const QString& uid, const QJsonObject& body);

    StandIn& m_standIn;
    QHash<QString, QJsonObject> m_profiles;
    QList<QJsonObject> m_patches;
    QStringList m_frames;
    int m_entriesStatus = 0;
    ProfileTraffic m_traffic;
    ProfileContent* m_content = nullptr;
    bool m_seeded = false;
};

}  // namespace kv::standin
