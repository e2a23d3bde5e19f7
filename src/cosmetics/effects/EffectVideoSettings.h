#pragma once

#include <QString>

#include <chrono>

namespace kv::cosmetics {

// How the real clip player is set up.
struct EffectVideoSettings {
    // The audio output; tests use "fakesink".
    QString audioSink = QStringLiteral("autoaudiosink");
    // How long open() waits for the first picture.
    std::chrono::milliseconds openLimit{10000};
};

}  // namespace kv::cosmetics
