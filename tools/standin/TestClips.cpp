/*
 * Builds a gst-launch-1.0 command line from the clip's fields, with one branch for each wanted
 * stream feeding a shared MP4 muxer, then runs it and waits.
 */
#include "TestClips.h"

#include <QProcess>
#include <QTextStream>

namespace kv::standin {

bool TestClips::make(const QString& path, const Clip& clip)
{
    QStringList args{QStringLiteral("-q")};
    auto add = [&args](const QString& line) { args += line.split(u' ', Qt::SkipEmptyParts); };
    const double seconds = double(clip.frames) / clip.fps;
    add(QStringLiteral("mp4mux name=mux ! filesink location=%1").arg(path));
    if (clip.video)
        add(QStringLiteral("videotestsrc num-buffers=%1 pattern=ball ! video/x-raw,format=I420,width=%2,height=%3,"
                           "framerate=%4/1 ! openh264enc ! h264parse ! mux.")
                .arg(clip.frames)
                .arg(clip.width)
                .arg(clip.height)
                .arg(clip.fps));
    // Audio is counted in buffers of 1024 samples, rounded up to cover the video: 15 frames at 15
    // fps last 1 s, 44100 / 1024 gives 43, plus one is 44 buffers.
    if (clip.audio)
        add(QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 ! "
                           "audioconvert ! avenc_aac ! aacparse ! mux.")
                .arg(int(seconds * 44100 / 1024) + 1));
    QProcess p;
    p.start(QStringLiteral("gst-launch-1.0"), args);
    // waitForFinished() is also false when the program could not be started.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTextStream(stderr) << "TestClips: gst-launch-1.0 failed: " << p.readAllStandardError() << "\n";
        return false;
    }
    return true;
}

}  // namespace kv::standin
