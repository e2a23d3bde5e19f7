#pragma once

#include <QStringList>

namespace kv::core {
class Preferences;
}

namespace kv::room {

// The ten stored quick phrases ("quick_phrases_v1", a JSON list of ten texts), shared by every
// room and account.
class QuickPhrasesStore final {
public:
    static constexpr int kCount = 10;
    static constexpr int kMaxLength = 200;
    // Item i when it is a text (as stored, untrimmed), else ""; a missing or unreadable
    // preference gives ten empty texts. Never fails.
    [[nodiscard]] static QStringList load(core::Preferences& preferences);
    // Exactly ten texts, each trimmed, missing ones empty. Throws the store's StorageError.
    static void save(core::Preferences& preferences, const QStringList& texts);
};

}  // namespace kv::room
