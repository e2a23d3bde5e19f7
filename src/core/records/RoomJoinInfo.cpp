/*
 * Turns an entry answer into a string-keyed map and reads it back with types and defaults.
 * fromAnswer() copies a fixed list of keys chosen by the path, and toExtra() and fromExtra() carry
 * the map through navigation. Values are not checked when the map is made: a value of the wrong
 * type stays in it, and each getter tests the stored type when it reads, mostly through text(),
 * isTrue() or mapAt().
 */
#include "core/records/RoomJoinInfo.h"

#include <QJsonValue>

namespace kv::core {

namespace {

// Strict on purpose of typing: a number such as 5 is not text, although QVariant could convert it.
bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// The answer keys each path copies unchanged; "name", "myName" and "avatar" come from the entry.
constexpr const char* kGuestKeys[] = {"token",       "url",          "role",          "colorKey",  "permissions",
                                      "royalEntry",  "isRoyal",      "cardDesign",    "accessCamera",
                                      "accessPrivate", "accessMic",  "background",    "barColors", "welcomeMessage",
                                      "nowPlaying",  "blocks"};
// Unlike the guest list this one has "entryEffect" and "lockMode" but no "cardDesign". After a
// login cardDesign() is therefore unset, and on the guest path entryEffect() is false and
// lockMode() is "open", whatever the answer held.
constexpr const char* kLoginKeys[] = {"token",         "url",          "role",        "colorKey",  "permissions",
                                      "entryEffect",   "royalEntry",   "isRoyal",     "accessCamera",
                                      "accessPrivate", "accessMic",    "background",  "barColors", "welcomeMessage",
                                      "lockMode",      "nowPlaying",   "blocks"};

}  // namespace

RoomJoinInfo RoomJoinInfo::fromAnswer(Path path, const QJsonObject& answer, const QString& roomName,
                                      const QString& myName, const std::optional<QString>& avatar)
{
    QVariantMap m;
    m.insert(QStringLiteral("name"), roomName);
    m.insert(QStringLiteral("myName"), myName);
    // Without an avatar the key still goes in, with an empty value, so the map has the same keys
    // either way and avatar() reads as unset.
    m.insert(QStringLiteral("avatar"), avatar ? QVariant(*avatar) : QVariant());
    auto copy = [&](const char* key) {
        const QJsonValue v = answer.value(QLatin1String(key));
        // A missing key and a JSON null both become an empty QVariant. Plain toVariant() would
        // turn the null into a variant that holds a null pointer and counts as valid.
        m.insert(QLatin1String(key), v.isUndefined() || v.isNull() ? QVariant() : v.toVariant());
    };
    if (path == Path::guest) {
        for (const char* key : kGuestKeys)
            copy(key);
    } else {
        for (const char* key : kLoginKeys)
            copy(key);
    }
    return RoomJoinInfo(std::move(m));
}

RoomJoinInfo RoomJoinInfo::fromExtra(const QVariant& extra)
{
    // The map is taken as it is, without a check of its keys, so it may lack some that
    // fromAnswer() would have written. The getters cover that with their defaults.
    if (extra.typeId() == QMetaType::QVariantMap)
        return RoomJoinInfo(extra.toMap());
    return {};
}

std::optional<QString> RoomJoinInfo::text(const char* key) const
{
    const QVariant v = m_map.value(QLatin1String(key));
    if (!isText(v))
        return std::nullopt;
    return v.toString();
}

bool RoomJoinInfo::isTrue(const char* key) const
{
    const QVariant v = m_map.value(QLatin1String(key));
    // Only a real boolean counts: 1 or the text "true" reads as false.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

std::optional<QVariantMap> RoomJoinInfo::mapAt(const char* key) const
{
    const QVariant v = m_map.value(QLatin1String(key));
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

QString RoomJoinInfo::roomName() const
{
    // The presence of "name" decides, not its type, so "roomName" is read only from a map without
    // that key. fromAnswer() writes "name" on both paths.
    if (m_map.contains(QStringLiteral("name")))
        return text("name").value_or(QString());
    return text("roomName").value_or(QString());
}

QString RoomJoinInfo::token() const { return text("token").value_or(QString()); }
std::optional<QString> RoomJoinInfo::url() const
{
    const auto u = text("url");
    // Trimming serves the test alone: a URL of blanks counts as absent and makes canConnect()
    // false, while any other URL is returned as stored, with its spaces.
    if (!u || u->trimmed().isEmpty())
        return std::nullopt;
    return u;
}
bool RoomJoinInfo::canConnect() const { return !token().isEmpty() && url().has_value(); }
std::optional<QString> RoomJoinInfo::myName() const { return text("myName"); }
std::optional<QString> RoomJoinInfo::avatar() const { return text("avatar"); }
// "guest" is in neither staffRoles() nor ownerRoles(), so a missing or mistyped role grants
// nothing by itself.
QString RoomJoinInfo::role() const { return text("role").value_or(QStringLiteral("guest")); }
std::optional<QString> RoomJoinInfo::colorKey() const { return text("colorKey"); }

QSet<QString> RoomJoinInfo::permissions() const
{
    QSet<QString> out;
    const QVariant v = m_map.value(QStringLiteral("permissions"));
    // A JSON array is stored as a QVariantList by toVariant(). Any other type gives the empty set,
    // which means no permissions.
    if (v.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant& e : v.toList()) {
        if (isText(e))
            out.insert(e.toString());
    }
    return out;
}

bool RoomJoinInfo::entryEffect() const { return isTrue("entryEffect"); }
bool RoomJoinInfo::royalEntry() const { return isTrue("royalEntry"); }
bool RoomJoinInfo::isRoyal() const { return isTrue("isRoyal"); }
std::optional<QString> RoomJoinInfo::cardDesign() const { return text("cardDesign"); }
QString RoomJoinInfo::accessCamera() const { return text("accessCamera").value_or(QStringLiteral("everyone")); }
QString RoomJoinInfo::accessPrivate() const { return text("accessPrivate").value_or(QStringLiteral("everyone")); }
QString RoomJoinInfo::accessMic() const { return text("accessMic").value_or(QStringLiteral("everyone")); }
QString RoomJoinInfo::background() const { return text("background").value_or(QStringLiteral("none")); }
std::optional<QVariantMap> RoomJoinInfo::barColors() const { return mapAt("barColors"); }

RoomJoinInfo::Welcome RoomJoinInfo::welcomeMessage() const
{
    const QVariant v = m_map.value(QStringLiteral("welcomeMessage"));
    Welcome w;
    // The message comes in two forms. A map with "text" as "Hi" and "bg" as "#000" gives that text
    // and background and leaves fg unset; the plain text "Hi" gives the same text with both
    // colours unset.
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        auto part = [&m](const char* key) -> std::optional<QString> {
            const QVariant p = m.value(QLatin1String(key));
            return isText(p) ? std::optional<QString>(p.toString()) : std::nullopt;
        };
        w.text = part("text").value_or(QString());
        w.bg = part("bg");
        w.fg = part("fg");
        return w;
    }
    // Any other value is the text alone; a list or nothing gives no text.
    if (v.isValid() && !v.isNull() && v.canConvert<QString>())
        w.text = v.toString();
    return w;
}

QString RoomJoinInfo::lockMode() const { return text("lockMode").value_or(QStringLiteral("open")); }
std::optional<QVariantMap> RoomJoinInfo::nowPlaying() const { return mapAt("nowPlaying"); }
// A missing map reads as an empty one here, whereas nowPlaying() and barColors() keep "absent"
// apart from "empty".
QVariantMap RoomJoinInfo::blocks() const { return mapAt("blocks").value_or(QVariantMap()); }

}  // namespace kv::core
