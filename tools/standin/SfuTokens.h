#pragma once

#include "Jwt.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

namespace kv::standin {

// What a login knows of the member it lets into a room; it becomes the SFU token's
// identity, name, room and metadata object (the keys the room reads of each member).
struct SfuMember {
    QString identity;
    QString name;
    QString room;
    QString role = QStringLiteral("guest");
    bool banned = false;
    bool hidden = false;
    bool royalEntry = false;
    bool entryEffect = false;
    bool isRoyal = false;
    std::optional<QString> entryVideo;
    std::optional<int> entryMs;
    std::optional<QString> cardDesign;
    std::optional<QString> royalFrame;
    std::optional<QString> colorKey;
    std::optional<QString> avatar;

    // Only the keys that have a value.
    [[nodiscard]] QJsonObject metadata() const;
};

// What a verified token grants.
struct SfuGrant {
    QString identity;
    QString name;
    QString room;
    QJsonObject metadata;
};

// Issues and checks the SFU tokens: HS256-signed JWTs under a secret made at each start,
// so a token is good only for the stand-in that issued it.
class SfuTokens final {
public:
    SfuTokens();
    SfuTokens(const SfuTokens&) = delete;
    SfuTokens& operator=(const SfuTokens&) = delete;

    [[nodiscard]] QString issue(const SfuMember& member,
                                std::chrono::seconds lifetime = std::chrono::hours(6)) const;
    [[nodiscard]] QString issue(const SfuGrant& grant, std::chrono::seconds lifetime = std::chrono::hours(6)) const;
    // The grant of a good token; none (with the reason) for a bad, foreign or expired one.
    [[nodiscard]] std::optional<SfuGrant> verify(const QString& token, QString* why = nullptr) const;

private:
    Jwt m_jwt;
};

}  // namespace kv::standin
