#include "ProfileEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "EntryVideos.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>

namespace kv::standin {

namespace {
using Status = QHttpServerResponder::StatusCode;

QJsonObject refusal(const QString& reason)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

QStringList frameSlugs()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/royal_frames.json"));
    QStringList slugs;
    if (!f.open(QIODevice::ReadOnly))
        return slugs;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("frames")).toArray())
        slugs.append(v.toObject().value(QLatin1String("slug")).toString());
    return slugs;
}

struct SeedEntry {
    const char* id;
    const char* name;
};
constexpr SeedEntry kSeedEntries[] = {{"royal_gate", "بوابة الملوك"}, {"crown_fire", "نار التاج"}};
}  // namespace

const QStringList& ProfileEndpoints::designKeys()
{
    static const QStringList keys{
        QStringLiteral("royal-aurora"),  QStringLiteral("royal-blossom"), QStringLiteral("royal-crimson"),
        QStringLiteral("royal-desert"),  QStringLiteral("royal-emerald"), QStringLiteral("royal-empire"),
        QStringLiteral("royal-galaxy"),  QStringLiteral("royal-icy"),     QStringLiteral("royal-noir"),
        QStringLiteral("royal-oasis"),   QStringLiteral("royal-stardust"), QStringLiteral("royal-sunset")};
    return keys;
}

ProfileEndpoints::ProfileEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn), m_frames(frameSlugs())
{
    EncodedRoutes& routes = standIn.routes();
    routes.add(QStringLiteral("/royal-entries"), [this](const QStringList&, const QHttpServerRequest& req,
                                                        QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        if (!m_standIn.auth().bearerUser(req))
            return resp.write(Status::Unauthorized);
        if (m_entriesStatus != 0)
            return resp.write(Status(m_entriesStatus));
        resp.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries()}}));
    });
    routes.add(QStringLiteral("/profiles/<arg>"), [this](const QStringList& args, const QHttpServerRequest& req,
                                                         QHttpServerResponder&& resp) {
        if (m_standIn.swallow(resp))
            return;
        if (req.method() != QHttpServerRequest::Method::Get)
            return resp.write(Status::MethodNotAllowed);
        if (!m_standIn.auth().bearerUser(req))
            return resp.write(Status::Unauthorized);
        const auto it = m_profiles.constFind(args.value(0));
        if (it == m_profiles.constEnd())
            return resp.write(QJsonDocument(refusal(QStringLiteral("not_found"))), Status::NotFound);
        QJsonObject shown = *it;
        shown.remove(QStringLiteral("isRoyal"));
        shown.remove(QStringLiteral("hasEntryEffect"));
        resp.write(QJsonDocument(QJsonObject{{QStringLiteral("profile"), shown}}));
    });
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
            QJsonObject kept = doc.object();
            kept.insert(QStringLiteral("_path"), QStringLiteral("/profiles/me/") + what);
            m_patches.append(kept);
            resp.write(QJsonDocument(patch(what, *uid, doc.object())));
        });
    }
}

ProfileEndpoints& ProfileEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<ProfileEndpoints*>();
}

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

void ProfileEndpoints::setProfile(const QString& uid, QJsonObject profile)
{
    m_profiles.insert(uid, std::move(profile));
}

void ProfileEndpoints::noteRoyal(const QString& uid, const QString& name, const QJsonObject& account)
{
    if (uid.isEmpty() || m_profiles.contains(uid))
        return;
    auto optText = [&account](const char* key) -> QJsonValue {
        const QJsonValue v = account.value(QLatin1String(key));
        return v.isString() ? v : QJsonValue(QJsonValue::Null);
    };
    setProfile(uid, {{QStringLiteral("name"), name},
                     {QStringLiteral("avatarUrl"), optText("avatar")},
                     {QStringLiteral("activeFrame"), optText("royalFrame")},
                     {QStringLiteral("cardDesign"), account.value(QLatin1String("cardDesign")).toString()},
                     {QStringLiteral("entryId"), optText("entryVideo")},
                     {QStringLiteral("entryEffect"), true},
                     {QStringLiteral("isRoyal"), true},
                     {QStringLiteral("hasEntryEffect"), account.value(QLatin1String("entryEffect")).toBool()}});
}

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

}  // namespace kv::standin
