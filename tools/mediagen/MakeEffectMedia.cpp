// Makes the client's packaged effect media at build time, so no audio or video file is
// committed: the room's short sounds and the rocket's sweep as 16-bit PCM WAV, and the
// rocket clip's frames as raw RGBA (the build turns them into an H.264 MP4 with GStreamer).
//   kv_make_effect_media <out dir>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Sample rate for the generators and the WAV header alike. Lengths are computed as seconds times
// this, so changing it keeps both pitch and duration.
constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

// Low byte first, as WAV requires whatever the host's byte order: 0x1234 becomes 34 12.
void put16(QByteArray& b, uint16_t v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void put32(QByteArray& b, uint32_t v)
{
    // Shifts of 0, 8, 16 and 24 bits give little-endian order, so 36 is stored as 24 00 00 00 in
    // hex.
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

bool writeWav(const QString& path, const std::vector<double>& samples)
{
    QByteArray b;
    // Two bytes per mono sample: half a second is 22050 samples and 44100 bytes.
    const uint32_t data = uint32_t(samples.size() * 2);
    b.append("RIFF");
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus the samples.
    put32(b, 36 + data);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, rate);
    // Bytes per second, which must equal the sample rate times the two-byte frame size written
    // next.
    put32(b, rate * 2);
    put16(b, 2);
    put16(b, 16);
    b.append("data");
    put32(b, data);
    // Clamping before scaling keeps the result within ±32000, so it fits 16 bits. The step through
    // int16_t keeps the two's complement pattern of negatives: -1.0 becomes -32000, stored as
    // 0x8300.
    for (double s : samples)
        put16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    // QFile does not create folders, so sounds/, royal/ and music/ come into being here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure too.
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// Tones one after another: {start Hz, end Hz, seconds}, each with a short attack and decay.
std::vector<double> tones(std::initializer_list<std::array<double, 3>> parts, double gain = 0.45)
{
    std::vector<double> out;
    for (const auto& [f0, f1, secs] : parts) {
        const int n = int(secs * rate);
        // Phase is accumulated sample by sample, so the pitch can glide without jumps. Computing
        // sin(2·pi·f·t) with a changing f would bend the pitch wrongly.
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            const double f = f0 + (f1 - f0) * t;
            phase += 2 * pi * f / rate;
            // The attack lasts 5 ms, about 220 samples; the decay is down to 0.35 half way
            // through. Starting and ending near zero lets parts follow one another without clicks.
            const double env = std::min(1.0, i / (0.005 * rate)) * std::pow(1 - t, 1.5);
            // The octave adds a quarter to the peak, so dividing by 1.25 keeps the sum within
            // gain.
            out.push_back(gain * env * (std::sin(phase) + 0.25 * std::sin(2 * phase)) / 1.25);
        }
    }
    return out;
}

// A little tune: notes {Hz, seconds} with a soft attack and release, over a quiet fifth below;
// the room music's seeded songs.
std::vector<double> tune(std::initializer_list<std::array<double, 2>> notes, double gain = 0.35)
{
    std::vector<double> out;
    for (const auto& [f, secs] : notes) {
        const int n = int(secs * rate);
        for (int i = 0; i < n; ++i) {
            // Time in seconds here, not the 0 to 1 fraction that tones() uses, because the pitch
            // is constant within a note.
            const double t = double(i) / rate;
            // Fades in over 20 ms (882 samples) and out over the last 50 ms (2205 samples). The
            // smaller factor does not win; both multiply, so a very short note would be quieter
            // throughout.
            const double env = std::min(1.0, i / (0.02 * rate)) * std::min(1.0, (n - i) / (0.05 * rate));
            // The note, its octave and the tone at two thirds of its frequency: 440 Hz sounds with
            // 880 and about 293 Hz. The weights add up to 1.5, which is divided out below.
            const double v = std::sin(2 * pi * f * t) + 0.3 * std::sin(2 * pi * 2 * f * t) +
                             0.2 * std::sin(2 * pi * (f * 2 / 3) * t);
            out.push_back(gain * env * v / 1.5);
        }
    }
    return out;
}

// Noise through a low-pass whose cut-off rises, swelling and fading: a launch.
std::vector<double> sweep(double secs)
{
    // The fixed seed gives the same noise on each run of a given build.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    const int n = int(secs * rate);
    std::vector<double> out;
    double y = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // Squaring t makes the rise slow at first: 200 Hz at the start, 1450 Hz half way, nearly
        // 5200 Hz at the end.
        const double cutoff = 200 + 5000 * t * t;
        // One-pole low-pass coefficient for this cut-off: about 0.03 at 200 Hz and 0.52 at 5200
        // Hz. y carries the filter's state from sample to sample, so it must live outside the
        // loop.
        const double a = 1 - std::exp(-2 * pi * cutoff / rate);
        y += a * (noise(rng) - y);
        // Fades in over the first tenth and out over the last quarter: 0.18 s and 0.45 s of a 1.8
        // s sweep.
        const double env = std::min(1.0, t / 0.1) * std::min(1.0, (1 - t) / 0.25);
        out.push_back(0.8 * env * y);
    }
    return out;
}

void drawStars(QPainter& p, const QSize& size, double t)
{
    // Seeding anew on each call repeats the same numbers for each frame, so a star keeps its
    // column, speed and size. An extra draw inside the loop would rearrange the stars after it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 70; ++i) {
        const double x = u(rng) * size.width();
        // The stars drift down as the rocket climbs.
        const double y = std::fmod(u(rng) * size.height() + t * 90 * (0.5 + u(rng)), size.height());
        // The index shifts the phase so that stars do not blink together; alpha runs from 110 to
        // 255.
        const double twinkle = 0.5 + 0.5 * std::sin(t * 6 + i);
        p.setBrush(QColor(255, 255, 255, int(110 + 145 * twinkle)));
        const double r = 0.6 + 1.2 * u(rng);
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// Drawn in its own units around c, with the nose at y -52 and the fin tips at 42. Painting order
// matters: the body covers the flame's root and the inner edges of the fins. The caller must have
// set no pen.
void drawRocket(QPainter& p, QPointF c, double scale, double t)
{
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    // Flame, flickering.
    const double flick = 1 + 0.25 * std::sin(t * 40);
    QPainterPath flame;
    flame.moveTo(-10, 38);
    flame.quadTo(0, 38 + 45 * flick, 10, 38);
    flame.closeSubpath();
    QLinearGradient fg(0, 38, 0, 38 + 45 * flick);
    fg.setColorAt(0, QColor(0xFF, 0xF1, 0x76));
    fg.setColorAt(0.5, QColor(0xFF, 0x8F, 0x00));
    fg.setColorAt(1, QColor(0xD8, 0x43, 0x15, 0));
    p.setBrush(fg);
    p.drawPath(flame);
    // Fins.
    p.setBrush(QColor(0xC6, 0x28, 0x28));
    QPainterPath fins;
    fins.moveTo(-14, 14);
    fins.lineTo(-28, 42);
    fins.lineTo(-12, 36);
    fins.closeSubpath();
    fins.moveTo(14, 14);
    fins.lineTo(28, 42);
    fins.lineTo(12, 36);
    fins.closeSubpath();
    p.drawPath(fins);
    // Body and nose.
    QPainterPath body;
    body.moveTo(0, -52);
    body.cubicTo(18, -34, 16, 10, 13, 40);
    body.lineTo(-13, 40);
    body.cubicTo(-16, 10, -18, -34, 0, -52);
    QLinearGradient bg(-15, 0, 15, 0);
    bg.setColorAt(0, QColor(0xB0, 0xBE, 0xC5));
    bg.setColorAt(0.45, QColor(0xFA, 0xFA, 0xFA));
    bg.setColorAt(1, QColor(0x90, 0xA4, 0xAE));
    p.setBrush(bg);
    p.drawPath(body);
    QPainterPath nose;
    nose.moveTo(0, -52);
    nose.cubicTo(9, -44, 12, -36, 13, -30);
    nose.lineTo(-13, -30);
    nose.cubicTo(-12, -36, -9, -44, 0, -52);
    p.setBrush(QColor(0xC6, 0x28, 0x28));
    p.drawPath(nose);
    // Window.
    p.setBrush(QColor(0x4F, 0xC3, 0xF7));
    // The one outlined shape; restore() drops this pen again, along with the translation and
    // scale.
    p.setPen(QPen(QColor(0xE3, 0xA0, 0x11), 2.5));
    p.drawEllipse(QPointF(0, -10), 7, 7);
    p.restore();
}

// Writes frames back to back with no header, so the reader must be told size, pixel format and
// frame rate. At 180x320 a frame is 230400 bytes.
bool writeRocketFrames(const QString& path, int width, int height, int frames, int fps)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // This format fixes the byte order in memory as R, G, B, A. Four bytes per pixel also leave no
    // padding between rows, so the buffer can be written whole.
    QImage img(width, height, QImage::Format_RGBA8888);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / fps;
        // Runs from 0 on the first frame to exactly 1 on the last, which needs at least two
        // frames.
        const double k = double(i) / (frames - 1);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, QColor(0x05, 0x07, 0x1A));
        sky.setColorAt(1, QColor(0x1B, 0x24, 0x40));
        p.fillRect(img.rect(), sky);
        p.setPen(Qt::NoPen);
        drawStars(p, img.size(), t);
        // Rises from below the frame to above it, swaying a little.
        const double y = height * 1.25 - k * height * 1.55;
        const double x = width / 2.0 + std::sin(t * 2.2) * width * 0.06;
        // For a 320 high frame y goes from 400 to -96. At scale 1 the nose starts at 348, below
        // the bottom edge, and the flame ends at about -30 or higher, above the top.
        drawRocket(p, QPointF(x, y), width / 180.0, t);
        // The painter must finish before the pixels are read.
        p.end();
        if (f.write(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()) != img.sizeInBytes())
            return false;
    }
    return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failed write and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    struct Sound {
        const char* file;
        std::function<std::vector<double>()> make;
    };
    // In private.wav the 1 Hz part barely leaves zero in its 40 ms, so it serves as a pause
    // between two beeps.
    const Sound sounds[] = {
        {"sounds/join.wav", [] { return tones({{660, 700, 0.09}, {880, 940, 0.14}}); }},
        {"sounds/leave.wav", [] { return tones({{880, 840, 0.09}, {560, 520, 0.16}}); }},
        {"sounds/speaker.wav", [] { return tones({{1040, 1040, 0.12}}, 0.35); }},
        {"sounds/private.wav", [] { return tones({{1320, 1320, 0.07}, {1, 1, 0.04}, {1568, 1568, 0.1}}, 0.35); }},
        {"sounds/mic_take.wav", [] { return tones({{520, 780, 0.16}}); }},
        {"royal/rocket.wav", [] { return sweep(1.8); }},
        // Six, four and three seconds.
        {"music/sama-1.wav", [] { return tune({{440, 0.5}, {494, 0.5}, {523, 1}, {587, 0.5}, {523, 0.5}, {494, 1},
                                               {440, 0.75}, {392, 0.25}, {440, 1}}); }},
        {"music/sama-2.wav", [] { return tune({{523, 0.5}, {659, 0.5}, {784, 1}, {659, 0.5}, {587, 0.5}, {523, 1}}); }},
        {"music/sama-3.wav", [] { return tune({{392, 0.75}, {440, 0.75}, {494, 0.75}, {392, 0.75}}); }},
    };
    // Each sound is generated only when its turn comes. The first failure ends the run, leaving
    // earlier files in place.
    for (const Sound& s : sounds)
        if (!writeWav(out + u'/' + QLatin1String(s.file), s.make())) {
            std::fprintf(stderr, "cannot write %s\n", s.file);
            return 1;
        }
    // Only the folder is made here; the raw frames go to the top of the output folder.
    QDir().mkpath(out + QStringLiteral("/assets/royal"));
    // 60 frames at 15 per second last four seconds; a width of 180 gives the rocket scale 1.
    if (!writeRocketFrames(out + QStringLiteral("/rocket_frames.rgba"), 180, 320, 60, 15)) {
        std::fprintf(stderr, "cannot write the rocket frames\n");
        return 1;
    }
    return 0;
}
