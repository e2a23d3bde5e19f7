// Any bytes a peer may put in a chat line: as text laid out and painted within the chat's
// limits (any width, any line cap), and as a chat picture decoded for its thumbnail. Neither
// crashes; the thumbnail is exactly its box or nothing, and the text stays within its width.
#include "chat/ChatFormat.h"
#include "chat/ChatImageThumb.h"
#include "chat/PlainTextBlock.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Font lookup and Qt's font engines keep their caches for the process's life: not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const double width = 1 + data[0] * 2;
    const int maxLines = data[1] % 6;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    kv::chat::PlainTextBlock text(QString::fromUtf8(input), QFont(), maxLines,
                                  data[1] & 0x80 ? kv::chat::PlainTextBlock::Align::centre
                                                 : kv::chat::PlainTextBlock::Align::leading);
    const QSizeF s = text.layout(width);
    if (!(s.width() <= width + 1e-6) || s.height() < 0 || (maxLines > 0 && text.lineCount() > maxLines))
        std::abort();
    QImage target(int(width) + 2, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    text.paint(p, QPointF(0, 0), Qt::black);
    p.end();

    const QSizeF box = kv::chat::chatImageBox(data[0] * 37.0, data[1] * 11.0);
    if (!(box.width() > 0 && box.width() <= 110.0001 && box.height() > 0 && box.height() <= 130.0001))
        std::abort();
    const QSize pixels(int(std::lround(box.width())), int(std::lround(box.height())));
    const QImage thumb = kv::chat::ChatImageThumb::decodeCovering(input, pixels);
    if (!thumb.isNull() && thumb.size() != pixels)
        std::abort();
    return 0;
}
