#pragma once

#include "core/feeds/SupportAppearance.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// What one row of the participants panel shows, computed from the session on each rebuild.
struct ParticipantTile {
    QString identity;
    QString name;          // the SFU name, or the identity when empty
    QString displayName;   // the session's display name (sort, action sheet)
    std::optional<QString> colorKey;
    std::optional<QColor> roleColor;
    std::optional<QString> avatar;
    bool isLocal = false;
    bool isPrimary = false;
    bool isCoSpeaker = false;
    std::optional<int> queuePosition;
    bool speaking = false;
    bool ignored = false;
    bool royal = false;
    QString cardDesign;      // the royal style's key ("royal-noir" without one)
    QString frameSlug;       // a royal member's frame key, "" without one
    bool support = false;    // support look: not royal and support staff
    bool banned = false;
    std::optional<QString> status;
    bool mutingLocal = false;
    bool broadcasting = false;
    QStringList blocked;     // "mic", "chat", "cam" in that order
    bool showSelfMute = false;
    bool selfMuted = false;
    double avatarRadius = 20;
    double shimmerPhase = 0;

    [[nodiscard]] bool isSpeaker() const { return isPrimary || isCoSpeaker; }
    friend bool operator==(const ParticipantTile&, const ParticipantTile&) = default;
};

}  // namespace kv::room

Q_DECLARE_METATYPE(kv::room::ParticipantTile)
