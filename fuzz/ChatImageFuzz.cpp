// A chat picture stream as any member may send it: the "msg", "w" and "h" attributes and the
// bytes, split at the first three NUL bytes. The checks never crash, answer one verdict, keep
// the sizes within 1..4096, never accept bytes that are not a known picture, and never decode.
#include "chat/ChatImageChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::chat::ChatImageVerdict;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const QByteArray input = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype nul = input.indexOf('\0', start);
        if (nul < 0)
            break;
        parts.append(input.mid(start, nul - start));
        start = nul + 1;
    }
    while (parts.size() < 3)
        parts.append(QByteArray());
    const QByteArray bytes = input.mid(start);

    kv::chat::ChatImageHeaderFacts f;
    f.header = kv::chat::chatImageHeaderOf(QString::fromUtf8(parts.at(0)));
    f.sender = (flags & 1) ? QStringLiteral("a") : QString();
    f.senderIsRoyal = flags & 2;
    f.declaredSize = bytes.size() + ((flags & 4) ? 600'000 : 0);
    f.senderIgnored = flags & 8;
    f.myIdentity = QStringLiteral("me");
    if (flags & 16)
        f.lastAcceptedMs = 0;
    f.nowMs = (flags & 32) ? 1'000 : 2'000;
    const ChatImageVerdict header = kv::chat::checkChatImageHeader(f);
    if (header == ChatImageVerdict::accept && (!f.header || f.sender.isEmpty() || !f.senderIsRoyal || f.senderIgnored))
        std::abort();

    for (int i = 1; i <= 2; ++i) {
        const int side = kv::chat::clampImageDimension(QString::fromUtf8(parts.at(i)));
        if (side < 1 || side > kv::chat::kMaxChatImageSide)
            std::abort();
    }
    const ChatImageVerdict verdict = kv::chat::checkChatImageBytes(bytes);
    if (verdict == ChatImageVerdict::accept && (!kv::chat::isSupportedImageMagic(bytes) || bytes.size() < 12))
        std::abort();
    return 0;
}
