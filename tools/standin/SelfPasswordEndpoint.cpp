/*
 * Lets a room member change the password of the account it entered with. One route handler does
 * the work as a chain of checks, each with its own refusal, and the first that fails ends the
 * request. The account comes from the grant RoomAdmin holds for the bearer's user, and the
 * password is read from and written to RoomEntryEndpoints. The handler keeps only the count of
 * wrong tries per account.
 */
#include "SelfPasswordEndpoint.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomAdmin.h"
#include "RoomEntryEndpoints.h"
#include "JsonReply.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::standin {

namespace {

// A password account of its own: master, support, or a role with a colour key.
bool hasOwnPassword(const RoomGrant& g)
{
    // Royal members are ruled out first, so neither a login nor a colour key further down can let
    // them in.
    if (g.member.isRoyal || g.member.royalEntry)
        return false;
    if (g.login == QLatin1String("master"))
        return true;
    if (g.login != QLatin1String("moderator"))
        return false;
    if (g.member.role == QLatin1String("support"))
        return true;
    // A moderator login without the support role needs a colour key that is set, not empty and not
    // "orange": "blue" passes, "orange" does not.
    return g.member.colorKey && !g.member.colorKey->isEmpty() && *g.member.colorKey != QLatin1String("orange");
}

}  // namespace

SelfPasswordEndpoint::SelfPasswordEndpoint(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(
        QStringLiteral("/rooms/<arg>/self-password"),
        [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            if (req.method() != QHttpServerRequest::Method::Post) {
                writeRefusal(resp, 405, "method");
                return;
            }
            // The fixed answer comes before the bearer and membership checks, so a POST gets it
            // even without a token.
            if (!m_rawBody.isEmpty()) {
                resp.write(m_rawBody, m_rawType, QHttpServerResponder::StatusCode(m_rawStatus));
                return;
            }
            const QString roomId = args.at(0);
            const std::optional<QString> user = m_standIn.auth().bearerUser(req);
            if (!user) {
                writeRefusal(resp, 401, "unauthorized");
                return;
            }
            // The account is the one this caller entered the room with, never one the body names.
            const std::optional<RoomGrant> grant = RoomAdmin::of(m_standIn).member(roomId, *user);
            if (!grant) {
                writeRefusal(resp, 403, "not_in_room");
                return;
            }
            const QJsonObject body = QJsonDocument::fromJson(req.body()).object();
            const QJsonValue oldValue = body.value(QLatin1String("oldPassword"));
            const QJsonValue newValue = body.value(QLatin1String("newPassword"));
            if (!oldValue.isString() || !newValue.isString()) {
                writeRefusal(resp, 400, "bad_request");
                return;
            }
            RoomEntryEndpoints& entry = RoomEntryEndpoints::of(m_standIn);
            // An account without a password of its own and one with no password on record both end
            // as "not_supported".
            const std::optional<QString> current =
                hasOwnPassword(*grant) ? entry.accountPassword(grant->login, roomId, grant->member.name) : std::nullopt;
            if (!current) {
                writeRefusal(resp, 403, "not_supported");
                return;
            }
            const QString account = grant->login + QLatin1Char('/') + roomId + QLatin1Char('/') + grant->member.name;
            // A first try creates the entry at zero. The reference writes straight into m_wrong,
            // which wrongTries() reads.
            int& wrong = m_wrong[account];
            // The lock is checked before the old password, so after five wrong tries the sixth
            // gets "locked" even with the right one.
            if (wrong >= kWrongTriesBeforeLock) {
                writeRefusal(resp, 423, "locked");
                return;
            }
            if (oldValue.toString() != *current) {
                ++wrong;
                writeRefusal(resp, 403, "wrong_old_password");
                return;
            }
            // The count clears as soon as the old password matches, even if the new one is then
            // refused as weak or unchanged.
            wrong = 0;
            const QString next = newValue.toString();
            if (next.size() < kMinLength) {
                writeRefusal(resp, 400, "weak_password");
                return;
            }
            if (next == *current) {
                writeRefusal(resp, 400, "same_password");
                return;
            }
            entry.setAccountPassword(grant->login, roomId, grant->member.name, next);
            writeJson(resp, 200, QJsonObject{{QStringLiteral("ok"), true}});
        });
}

SelfPasswordEndpoint::~SelfPasswordEndpoint() = default;

void SelfPasswordEndpoint::setRawAnswer(int status, QByteArray body, QByteArray contentType)
{
    m_rawStatus = status;
    m_rawBody = std::move(body);
    m_rawType = std::move(contentType);
}

SelfPasswordEndpoint& SelfPasswordEndpoint::of(StandIn& standIn)
{
    return *standIn.findChild<SelfPasswordEndpoint*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace kv::standin
