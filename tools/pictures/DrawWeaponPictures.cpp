// Draws the 42 war drums weapon pictures: each weapon's emoji rendered large from Noto Color
// Emoji (SIL OFL) on a soft disc, as WebP. Run through scripts/draw-weapon-pictures; the output
// is committed under assets/games/war_drums/weapons/ with the font's licence beside it.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {
constexpr int kSide = 160;
const char* const kEmoji[42] = {
    "😷", "☁️", "🏴‍☠️", "🌿", "🚢", "🚀", "💨", "👢", "🪨", "🤲", "⛴️", "📌", "☢️", "🔫",
    "✈️", "🐪", "🛩️", "🎲", "🛡️", "🛫", "🗡️", "🛢️", "🐍", "🤿", "⚓", "🛳️", "🗿", "🚀",
    "💣", "🛬", "🎯", "🦂", "💥", "⛓️", "🚀", "🦠", "🚁", "💉", "✈️", "🪢", "🏹", "🐴"};
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/games/war_drums/weapons");
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
    if (id < 0) {
        std::fprintf(stderr, "Noto Color Emoji missing (Debian fonts-noto-color-emoji)\n");
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(109);  // the font's bitmap size, so the glyph is not resampled twice
    QDir().mkpath(outDir);
    int failed = 0;
    for (int n = 1; n <= 42; ++n) {
        QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        QRadialGradient halo(kSide / 2.0, kSide / 2.0, kSide / 2.0);
        halo.setColorAt(0, QColor(255, 180, 80, 90));
        halo.setColorAt(1, QColor(255, 120, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QRectF(0, 0, kSide, kSide));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, QString::fromUtf8(kEmoji[n - 1]));
        p.end();
        const QString path = outDir + QStringLiteral("/w%1.webp").arg(n, 2, 10, QLatin1Char('0'));
        QImageWriter w(path, "webp");
        w.setQuality(85);
        if (!w.write(img)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
