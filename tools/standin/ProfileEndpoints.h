#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace kv::standin {

class StandIn;

// The profile record and the cosmetic choices, behind a bearer token:
// GET "/profiles/<uid>" {"profile": ...} (404 for an unknown user), GET "/royal-entries"
// {"entries": [{id, name, video_url, poster_url}]} (seeded with stand-in URLs), and the PATCHes
// "/profiles/me/frame" {"slug"}, "/profiles/me/card-design" {"designId"}, "/profiles/me/entry"
// {"entryId" or null}, "/profiles/me/entry-effect" {"enabled"} into the bearer user's own
// record. Every right is checked here: a frame must be known, card design and entry video need
// a royal record, the entry switch an entry effect; a refusal answers {"ok": false, "reason"}.
class ProfileEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit ProfileEndpoints(StandIn& standIn);
    [[nodiscard]] static ProfileEndpoints& of(StandIn& standIn);

    // Sets (or replaces) a user's record; "isRoyal" and "hasEntryEffect" are the rights.
    void setProfile(const QString& uid, QJsonObject profile);
    [[nodiscard]] QJsonObject profile(const QString& uid) const { return m_profiles.value(uid); }
    // A royal member who joined: its record from the account, kept when it has one.
    void noteRoyal(const QString& uid, const QString& name, const QJsonObject& account);
    // The bodies of the PATCHes as received, in order.
    [[nodiscard]] const QList<QJsonObject>& patches() const { return m_patches; }
    // Status of GET "/royal-entries" (0: 200 with the seed).
    void setEntriesStatus(int status) { m_entriesStatus = status; }
    [[nodiscard]] QJsonArray entries() const;
    // The card design keys the client knows.
    [[nodiscard]] static const QStringList& designKeys();

private:
    QJsonObject patch(const QString& what, const QString& uid, const QJsonObject& body);

    StandIn& m_standIn;
    QHash<QString, QJsonObject> m_profiles;
    QList<QJsonObject> m_patches;
    QStringList m_frames;
    int m_entriesStatus = 0;
};

}  // namespace kv::standin
