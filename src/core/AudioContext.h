#pragma once

#include <QString>

namespace kv::core {

// How a player's output joins the other sounds of the device. Focus, category and the
// phone's audio modes mean nothing on a desktop; the media role reaches sinks that take one.
struct AudioContext {
    QString category = QStringLiteral("playback");
    bool mixWithOthers = true;
    bool speakerphone = false;
    QString audioMode = QStringLiteral("normal");
    bool stayAwake = false;
    QString contentType = QStringLiteral("music");
    QString usage = QStringLiteral("media");
    QString audioFocus = QStringLiteral("none");
    // The role a sound server sorts the stream by ("media.role").
    QString mediaRole = QStringLiteral("music");

    bool operator==(const AudioContext&) const = default;
};

// The one context of the room music and the short sound effects, made on first use.
[[nodiscard]] const AudioContext& soundEffectsAudioContext();

}  // namespace kv::core
