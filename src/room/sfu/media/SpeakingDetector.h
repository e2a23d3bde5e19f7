#pragma once

#include <QtGlobal>

namespace kv::room::sfu::media {

// Turns a stream of levels into speaking / silent with a little hysteresis: speaking starts at a
// louder level than it ends, and ends only after a short quiet spell, so words do not flicker.
class SpeakingDetector final {
public:
    struct Thresholds {
        double startDb = -45.0;
        double stopDb = -55.0;
        qint64 holdUs = 400000;
    };

    SpeakingDetector() = default;
    explicit SpeakingDetector(Thresholds t) : m_t(t) {}

    // Feeds one level reading; returns true when the speaking state changed.
    bool feed(double db, qint64 monotonicUs);
    [[nodiscard]] bool speaking() const { return m_speaking; }

private:
    Thresholds m_t;
    bool m_speaking = false;
    qint64 m_quietSince = -1;
};

}  // namespace kv::room::sfu::media
