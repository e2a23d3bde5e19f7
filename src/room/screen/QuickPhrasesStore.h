#pragma once

#include <QStringList>

namespace kv::core {
class Preferences;
}

namespace kv::room {

// The ten stored quick phrases ("quick_phrases_v1", a JSON list): item i when it is a text,
// else ""; a missing or unreadable preference gives ten empty texts. Never fails.
class QuickPhrasesStore final {
public:
    static constexpr int kCount = 10;
    [[nodiscard]] static QStringList load(core::Preferences& preferences);
};

}  // namespace kv::room
