/*
 * Judges readings one at a time against two thresholds: with the defaults, -50 dB keeps speech
 * going but does not start it, and 400000 us of readings below -55 dB end it.
 */
#include "room/sfu/media/SpeakingDetector.h"

namespace kv::room::sfu::media {

bool SpeakingDetector::feed(double db, qint64 monotonicUs)
{
    if (!m_speaking) {
        if (db >= m_t.startDb) {
            m_speaking = true;
            m_quietSince = -1;
            return true;
        }
        return false;
    }
    if (db >= m_t.stopDb) {
        m_quietSince = -1;
        return false;
    }
    if (m_quietSince < 0)
        m_quietSince = monotonicUs;
    if (monotonicUs - m_quietSince >= m_t.holdUs) {
        m_speaking = false;
        m_quietSince = -1;
        return true;
    }
    return false;
}

}  // namespace kv::room::sfu::media
