#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::cosmetics {

// The profile's cosmetic choices and the profile record. Its coroutines hold the client, not
// this object, so a temporary will do: CosmeticsApi(api).setFrame(...).
class CosmeticsApi final {
public:
    explicit CosmeticsApi(core::ApiClient& api) : m_api(api) {}

    // PATCH "/profiles/me/frame" {"slug"} ("" for none). The decoded answer: "ok", "reason".
    QCoro::Task<QJsonObject> setFrame(QString slug);
    // PATCH "/profiles/me/card-design" {"designId"}.
    QCoro::Task<QJsonObject> setCardDesign(QString key);
    // PATCH "/profiles/me/entry" {"entryId"}, null for none.
    QCoro::Task<QJsonObject> setRoyalEntry(std::optional<QString> id);
    // PATCH "/profiles/me/entry-effect" {"enabled"}.
    QCoro::Task<QJsonObject> setEntryEffect(bool enabled);
    // GET "/royal-entries": the list under "entries"; empty for any status but 200.
    QCoro::Task<QList<QVariantMap>> getRoyalEntries();
    // GET "/profiles/<uid>" (with "visitorName" when given and not blank): the record under
    // "profile"; none for any status but 200 or without one.
    QCoro::Task<std::optional<QVariantMap>> getProfile(QString uid, std::optional<QString> visitorName = std::nullopt);

    // The "avatarUrl" of a member's profile: "" when it has none, nothing without a profile.
    QCoro::Task<std::optional<QString>> profileAvatar(QString uid);

    // Whether a PATCH answer is a success: "ok" is true.
    [[nodiscard]] static bool succeeded(const QJsonObject& answer);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::cosmetics
