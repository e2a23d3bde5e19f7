#include "cosmetics/effects/EntryCacheFileName.h"

#include <cstdint>

namespace kv::cosmetics {

QString entryCacheFileName(const QString& url)
{
    // h * 31 leaves 32 bits; unsigned 64-bit arithmetic keeps it exact before the mask.
    std::uint64_t h = 0;
    for (const QChar c : url)
        h = (h * 31 + c.unicode()) & 0x7FFFFFFFu;
    return QStringLiteral("e_") + QString::number(h, 36) + QStringLiteral(".mp4");
}

}  // namespace kv::cosmetics
