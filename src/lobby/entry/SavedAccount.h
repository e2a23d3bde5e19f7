#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::lobby {

// One account kept for the entry sheet: name and entry mode, for the login modes the password
// and member code (kept in protected storage, never in the preferences), and the avatar.
struct SavedAccount {
    QString name;
    int port = 0;  // the entry mode it was saved under: 0 guest, 1 moderator, 2 registered
    std::optional<QString> password;
    std::optional<QString> avatar;
    std::optional<QString> code;
    // Its protected entry could not be read: the secrets are unknown, not absent, and a save
    // leaves that entry as it is.
    bool secretsUnknown = false;

    // The port in decimal, "::", the name; equal keys are the same account.
    [[nodiscard]] QString key() const;
    // "name", "port" and "avatar" when there is one; never the secrets.
    [[nodiscard]] QJsonObject toJson() const;
    // The older plain form also carries "password" and "code". Throws std::invalid_argument
    // for a "port" that is not a number or a "password", "avatar" or "code" that is not text.
    [[nodiscard]] static SavedAccount fromJson(const QJsonObject& o);
    [[nodiscard]] bool hasSecrets() const { return password || code; }

    friend bool operator==(const SavedAccount&, const SavedAccount&) = default;
};

}  // namespace kv::lobby
