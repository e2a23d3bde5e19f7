#pragma once

#include <QString>

namespace kv::standin {

// Makes small MP4 clips with gst-launch-1.0 (openh264enc, avenc_aac): nothing is committed, every
// run makes its own.
class TestClips final {
public:
    struct Clip {
        int width = 64;
        int height = 96;
        int frames = 15;
        int fps = 15;
        bool video = true;
        bool audio = true;
    };

    // Writes the clip to path; false (with a line on stderr) when the tools are missing or fail.
    static bool make(const QString& path, const Clip& clip);
};

}  // namespace kv::standin
