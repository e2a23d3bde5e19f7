// Draws the room's strip and microphone pictures (our own simple drawings) as WebP files.
// Run through scripts/draw-room-pictures; the output is committed under assets/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// The shapes below use fixed coordinates on this 144 pixel canvas, whose centre is 72. Changing
// the side would resize the disc but not the glyphs on it.
constexpr int kSide = 144;

// Background for each picture, with a 6 pixel margin and a diagonal gradient from a to b. It
// leaves the gradient as the brush, so callers set their own before filling a glyph.
void disc(QPainter& p, QColor a, QColor b)
{
    QLinearGradient g(0, 0, kSide, kSide);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, kSide - 12, kSide - 12));
}

void microphone(QPainter& p, QColor c, double scale = 1)
{
    p.save();
    // With the origin at the centre, scaling shrinks the glyph towards the middle of the disc
    // instead of the corner.
    p.translate(kSide / 2.0, kSide / 2.0);
    p.scale(scale, scale);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(-14, -44, 28, 56), 14, 14);
    // The pen scales with the painter: 7 wide becomes 6.3 at scale 0.9.
    QPen pen(c, 7, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. From 180
    // over another 180 degrees passes through the bottom, giving a cup open at the top that meets
    // the stem at y 26.
    p.drawArc(QRectF(-26, -26, 52, 52), 180 * 16, 180 * 16);
    p.drawLine(QPointF(0, 26), QPointF(0, 40));
    p.drawLine(QPointF(-14, 42), QPointF(14, 42));
    p.restore();
}

// Owns the canvas, the painter and the saving; draw only paints. A failed save is printed and the
// remaining pictures are still drawn.
void write(const QString& path, const std::function<void(QPainter&)>& draw)
{
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the area outside the disc would be
    // garbage.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting must end before the image is encoded.
    p.end();
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter w(path, "webp");
    w.setQuality(90);
    if (!w.write(img))
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The default is relative to the working directory.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    const QColor white(Qt::white);
    write(root + "/strip_icons/microphone.webp", [&](QPainter& p) {
        disc(p, QColor(0x7C, 0x4D, 0xFF), QColor(0x45, 0x27, 0xA0));
        microphone(p, white, 0.9);
    });
    write(root + "/strip_icons/speaker.webp", [&](QPainter& p) {
        disc(p, QColor(0x26, 0xC6, 0xDA), QColor(0x00, 0x69, 0x7C));
        // A box on the left that flares into a cone at x 80, symmetrical about y 72.
        QPainterPath body;
        body.moveTo(34, 58);
        body.lineTo(54, 58);
        body.lineTo(80, 34);
        body.lineTo(80, 110);
        body.lineTo(54, 86);
        body.lineTo(34, 86);
        body.closeSubpath();
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawPath(body);
        QPen pen(white, 7, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // From -50 to +50 degrees, so both arcs bulge to the right. Their boxes share the centre
        // line y 72 and reach x 100 and x 116.
        p.drawArc(QRectF(70, 50, 30, 44), -50 * 16, 100 * 16);
        p.drawArc(QRectF(66, 36, 50, 72), -50 * 16, 100 * 16);
    });
    write(root + "/strip_icons/private_msg.webp", [&](QPainter& p) {
        disc(p, QColor(0xFF, 0x80, 0xAB), QColor(0xC2, 0x18, 0x5B));
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(34, 44, 76, 50), 12, 12);
        QPainterPath tail;
        // Left open, since filling closes a path by itself. It starts inside the bubble, whose
        // lower edge is at 94, so no gap shows.
        tail.moveTo(50, 90);
        tail.lineTo(44, 110);
        tail.lineTo(68, 92);
        p.drawPath(tail);
        // The disc's darker colour makes the dots look like holes; they sit at x 55, 72 and 89,
        // centred on the canvas.
        p.setBrush(QColor(0xC2, 0x18, 0x5B));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(55 + i * 17, 69), 5, 5);
    });
    write(root + "/strip_icons/delete_chat.webp", [&](QPainter& p) {
        disc(p, QColor(0xFF, 0x8A, 0x65), QColor(0xBF, 0x36, 0x0C));
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(48, 52, 48, 56), 6, 6);
        p.drawRoundedRect(QRectF(40, 40, 64, 8), 3, 3);
        p.drawRoundedRect(QRectF(62, 32, 20, 8), 3, 3);
        // Three slots in the disc's dark colour, at x 57, 69 and 81 on the white bin.
        p.setBrush(QColor(0xBF, 0x36, 0x0C));
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(57 + i * 12, 60, 5, 40), 2, 2);
    });
    write(root + "/strip_icons/emoji.webp", [&](QPainter& p) {
        disc(p, QColor(0xFF, 0xE0, 0x82), QColor(0xFF, 0xA0, 0x00));
        p.setBrush(QColor(0x5D, 0x40, 0x37));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(54, 60), 8, 10);
        p.drawEllipse(QPointF(90, 60), 8, 10);
        QPen pen(QColor(0x5D, 0x40, 0x37), 7, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Runs from -160 to -20 degrees by way of -90, the bottom, which makes a smile.
        p.drawArc(QRectF(44, 52, 56, 44), -160 * 16, 140 * 16);
    });
    write(root + "/strip_icons/send.webp", [&](QPainter& p) {
        disc(p, QColor(0x69, 0xF0, 0xAE), QColor(0x00, 0x89, 0x5B));
        QPainterPath plane;
        plane.moveTo(38, 42);
        plane.lineTo(112, 72);
        plane.lineTo(38, 102);
        // These three points cut a notch from the tail to x 82, splitting the shape into two
        // wings.
        plane.lineTo(48, 76);
        plane.lineTo(82, 72);
        plane.lineTo(48, 68);
        plane.closeSubpath();
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawPath(plane);
    });
    write(root + "/mic/speaker_mic.webp", [&](QPainter& p) {
        disc(p, QColor(0x66, 0xBB, 0x6A), QColor(0x1B, 0x5E, 0x20));
        microphone(p, white, 0.9);
    });
    write(root + "/mic/speaker_queue.webp", [&](QPainter& p) {
        disc(p, QColor(0xFF, 0xB7, 0x4D), QColor(0xE6, 0x51, 0x00));
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        // Rows at y 44, 66 and 88. The last is 40 wide instead of 56 and ends at x 78, leaving
        // room for the arrow that starts at 92.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(38, 44 + i * 22, i == 2 ? 40 : 56, 10), 5, 5);
        QPainterPath arrow;
        arrow.moveTo(92, 74);
        arrow.lineTo(112, 89);
        arrow.lineTo(92, 104);
        arrow.closeSubpath();
        p.drawPath(arrow);
    });
    return 0;
}
