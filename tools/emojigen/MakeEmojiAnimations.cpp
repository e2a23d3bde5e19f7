// Makes the animated emoji at build time: each table emoji drawn from the Noto Color Emoji font
// (SIL OFL 1.1) into a PNG at the font's own bitmap size, carried as the one image layer of a
// small Lottie animation of our own (a pop-in, then a gentle bounce and tilt), gzipped as
// "<code>.tgs". Fails naming every emoji the font cannot draw as one picture.
#include "chat/emoji/AnimatedEmojiTable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <zlib.h>

#include <cstdio>

namespace {

constexpr int kFontPixels = 109;  // the colour bitmaps' own strike
// At 30 frames a second this is a two-second animation. It is also the time of the last keyframe
// and the end of the layer, so the three move together.
constexpr int kFrames = 60;
constexpr double kFrameRate = 30.0;

struct Key {
    int frame;
    // One number for each dimension: three for position and scale, one for rotation.
    QList<double> value;
};

QJsonArray numbers(const QList<double>& v)
{
    QJsonArray a;
    for (double d : v)
        a.append(d);
    return a;
}

// An animated property: eased keyframes, each with its start and end value.
QJsonObject animated(const QList<Key>& keys)
{
    QJsonArray k;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QJsonObject kf{{QStringLiteral("t"), keys[i].frame}, {QStringLiteral("s"), numbers(keys[i].value)}};
        // The last key has no segment after it, so it carries only its time and value.
        if (i + 1 < keys.size()) {
            // The end value repeats the next key's start value, so neighbouring segments meet
            // without a jump.
            kf.insert(QStringLiteral("e"), numbers(keys[i + 1].value));
            const int dims = int(keys[i].value.size());
            QJsonArray ix, iy, ox, oy;
            for (int d = 0; d < dims; ++d) {
                // One pair of curve handles for each dimension. The curve leaves flat at (0.58, 0)
                // and arrives flat at (0.42, 1), so each segment starts slowly, is fastest in the
                // middle and slows down again.
                ix.append(0.42);
                iy.append(1.0);
                ox.append(0.58);
                oy.append(0.0);
            }
            kf.insert(QStringLiteral("i"), QJsonObject{{QStringLiteral("x"), ix}, {QStringLiteral("y"), iy}});
            kf.insert(QStringLiteral("o"), QJsonObject{{QStringLiteral("x"), ox}, {QStringLiteral("y"), oy}});
        }
        k.append(kf);
    }
    return QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("k"), k}};
}

// The flag 0 marks a constant, so "k" holds the bare numbers; with 1, as above, it holds a list of
// keyframes.
QJsonObject fixed(const QList<double>& v) { return QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), numbers(v)}}; }

// The emoji as one picture, or a null image when the font has no single glyph for it.
QImage drawEmoji(const QString& emoji, const QFont& font)
{
    QTextLayout layout(emoji, font);
    // The text is shaped between these calls; without a laid-out line there would be no glyph runs
    // to look at.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // A run in another family means that Qt fell back to a different font, whose picture must
        // not end up in the set.
        if (run.rawFont().familyName() != font.family())
            return {};
        for (quint32 g : run.glyphIndexes()) {
            // Glyph 0 is a font's sign for a missing character.
            if (g == 0)
                return {};
            ++glyphs;
        }
    }
    // A joined sequence that the font does not know falls apart into its members. Two people side
    // by side would count 2 and be refused; an empty text counts 0 and is refused too.
    if (glyphs != 1)
        return {};
    const QRectF box = layout.boundingRect();
    // The square takes the longer side, rounded up. A box of 130.2 by 120 gives 131, and the
    // drawing below is then moved by 0.4 and 5.5 to sit in the middle.
    const int side = int(std::ceil(std::max(box.width(), box.height())));
    if (side <= 0)
        return {};
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read and the image is returned.
        QPainter p(&img);
        layout.draw(&p, QPointF((side - box.width()) / 2.0, (side - box.height()) / 2.0));
    }
    // A blank picture means the font drew nothing.
    for (int y = 0; y < img.height(); ++y) {
        // The format has 32 bits a pixel, so a row can be read as QRgb. Premultiplying changes the
        // colours but not the alpha tested here, and the first visible pixel settles the matter.
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(row[x]) > 0)
                return img;
    }
    return {};
}

// Expects a square picture that is not null: the width is used for both sides, and main() leaves
// out emoji that could not be drawn.
QByteArray lottieOf(const QString& code, const QImage& picture)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    picture.save(&buf, "PNG");
    const int img = picture.width();
    // Room around the picture for the pop's overshoot and the tilt.
    const int side = int(std::lround(img * 1.25));
    // For a picture of 128 pixels the canvas is 160, the centre 80 and the lift 7.68. The pop's
    // peak of 112 percent is about 143 pixels, which still fits.
    const double c = side / 2.0;
    const double lift = img * 0.06;

    // The picture travels inside the JSON as base64, marked as embedded by "e", so the animation
    // needs no second file. The layer below finds it by the id "emoji", and the two texts must
    // stay equal.
    const QJsonObject asset{{QStringLiteral("id"), QStringLiteral("emoji")},
                            {QStringLiteral("w"), img},
                            {QStringLiteral("h"), img},
                            {QStringLiteral("u"), QString()},
                            {QStringLiteral("p"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())},
                            {QStringLiteral("e"), 1}};
    // The anchor is the picture's middle and the position is the canvas centre, so scaling and
    // tilting happen in place. Up to frame 20 only the scale moves: from 0 past 112 and 95 percent
    // to 100. Then the picture rises at frame 30, lands at 40 and rises half as far at 50; y grows
    // downwards, so minus lift is up. Each property ends at its rest value.
    const QJsonObject transform{
        {QStringLiteral("o"), QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), 100}}},
        {QStringLiteral("a"), fixed({img / 2.0, img / 2.0, 0})},
        {QStringLiteral("p"), animated({{0, {c, c, 0}}, {20, {c, c, 0}}, {30, {c, c - lift, 0}}, {40, {c, c, 0}},
                                        {50, {c, c - lift / 2, 0}}, {kFrames, {c, c, 0}}})},
        {QStringLiteral("s"), animated({{0, {0, 0, 100}}, {8, {112, 112, 100}}, {14, {95, 95, 100}}, {20, {100, 100, 100}},
                                        {30, {103, 97, 100}}, {40, {100, 100, 100}}, {50, {102, 98, 100}},
                                        {kFrames, {100, 100, 100}}})},
        {QStringLiteral("r"), animated({{0, {0}}, {20, {0}}, {30, {-7}}, {40, {6}}, {50, {-3}}, {kFrames, {0}}})},
    };
    // Type 2 is Lottie's image layer. Its in and out frames span the whole animation, so the
    // picture is not cut off early.
    const QJsonObject layer{{QStringLiteral("ddd"), 0},      {QStringLiteral("ind"), 1},
                            {QStringLiteral("ty"), 2},       {QStringLiteral("nm"), code},
                            {QStringLiteral("refId"), QStringLiteral("emoji")},
                            {QStringLiteral("sr"), 1},       {QStringLiteral("ks"), transform},
                            {QStringLiteral("ao"), 0},       {QStringLiteral("ip"), 0},
                            {QStringLiteral("op"), kFrames}, {QStringLiteral("st"), 0},
                            {QStringLiteral("bm"), 0}};
    const QJsonObject root{{QStringLiteral("v"), QStringLiteral("5.5.2")},
                           {QStringLiteral("fr"), kFrameRate},
                           {QStringLiteral("ip"), 0},
                           {QStringLiteral("op"), kFrames},
                           {QStringLiteral("w"), side},
                           {QStringLiteral("h"), side},
                           {QStringLiteral("nm"), code},
                           {QStringLiteral("ddd"), 0},
                           {QStringLiteral("assets"), QJsonArray{asset}},
                           {QStringLiteral("layers"), QJsonArray{layer}}};
    // QJsonObject keeps its keys sorted, so equal input gives equal text, which the repeatable
    // gzip output relies on.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// gzip with a zero time stamp, so the same input makes the same file.
QByteArray gzip(const QByteArray& data)
{
    z_stream zs{};
    // 15 is the largest window, 32 KB; adding 16 makes zlib write a gzip header and trailer in
    // place of its own.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() needs the initialised stream and gives the most that one call can produce, so
    // a single deflate() with Z_FINISH has room to end the stream and no loop is needed.
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
    // zlib's input pointer is not const by default, but deflate() only reads through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const auto written = qsizetype(zs.total_out);
    // Released before the result is looked at, so the failing path frees the stream too. Failure
    // gives an empty array, which main() counts as an emoji that failed.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    out.resize(written);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt's font classes need the application object, so it comes before the first QFont.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        // Wrong usage ends with 2, failed work with 1.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath() also succeeds when the folder is already there, so the tool can be run again.
    if (!QDir().mkpath(out.path()))
        return 1;
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(kFontPixels);
    // Without this, Qt would quietly fill gaps with glyphs from other fonts instead of showing
    // them as missing.
    font.setStyleStrategy(QFont::NoFontMerging);
    // Qt does not report an unknown family but picks another font, so the family really loaded is
    // compared with the one asked for.
    if (QRawFont::fromFont(font).familyName() != font.family()) {
        std::fprintf(stderr, "emojigen: the font \"Noto Color Emoji\" is missing (Debian fonts-noto-color-emoji)\n");
        return 1;
    }
    QStringList failed;
    for (const auto& e : kv::chat::AnimatedEmojiTable::instance().entries()) {
        const QImage picture = drawEmoji(e.emoji, font);
        // A null picture becomes an empty array, so a failed drawing and a failed compression take
        // the same path below.
        const QByteArray packed = picture.isNull() ? QByteArray() : gzip(lottieOf(e.code, picture));
        QFile f(out.filePath(e.code + QStringLiteral(".tgs")));
        // The order matters: empty data is tested first, so no file is created for an emoji
        // without a picture. A short write counts as a failure as well.
        if (packed.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(packed) != packed.size()) {
            // The loop goes on after a failure, so one run names every emoji that failed. The
            // files of the others are still written, but the exit code is 1.
            failed.append(e.code);
            continue;
        }
    }
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "emojigen: cannot draw %s\n", qPrintable(failed.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
