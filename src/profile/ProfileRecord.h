#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::core {
class Translator;
}

namespace kv::profile {

// The "profile" map of a profile answer, read with the server's loose types: a key that is
// missing or of another type reads as its default. Writes go back into the map.
struct ProfileRecord {
    QVariantMap map;

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString avatarUrl() const;
    // "" for none (null or "").
    [[nodiscard]] QString coverUrl() const;
    [[nodiscard]] QString activeFrame() const;
    [[nodiscard]] QString bio() const;
    [[nodiscard]] int posts() const { return stat("posts"); }
    [[nodiscard]] int likes() const { return stat("likes"); }
    [[nodiscard]] int visitors() const { return stat("visitors"); }
    [[nodiscard]] std::optional<QDateTime> expiresAt() const;
    [[nodiscard]] bool viewerCanComment() const;
    [[nodiscard]] QString cardDesign() const;
    [[nodiscard]] bool entryEffect() const;

    void setBio(const QString& bio);

    // The royal badge's line: expired when expiresAt is not after now, else the whole days
    // left (a part day does not count); "" when there is no date or it does not parse.
    [[nodiscard]] static QString membershipLine(const QVariant& expiresAt, const QDateTime& now,
                                                const core::Translator& t);

private:
    [[nodiscard]] QString text(const char* key) const;
    [[nodiscard]] int stat(const char* key) const;
};

// A whole number from a loose JSON number (a double, int or a numeric text is not accepted);
// anything else gives the fallback.
[[nodiscard]] int wholeNumber(const QVariant& v, int fallback = 0);
// The text under a key; "" when missing or not a text.
[[nodiscard]] QString textIn(const QVariantMap& m, const char* key);
// An id the server may send as text or number; "" for anything else.
[[nodiscard]] QString idText(const QVariant& v);

}  // namespace kv::profile
