// Any bytes a server may send as a signal frame: the parser gives a frame within the
// limits or a reason, and never crashes.
#include "room/sfu/net/SignalFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::room::sfu::SignalFrame;
namespace limits = kv::room::sfu::limits;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const auto frame = SignalFrame::parse(input, &why);
    if (!frame) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    const bool sane = frame->bytes.size() <= limits::maxPacketBytes && frame->stream.totalSize >= 0 &&
                      frame->stream.totalSize <= limits::maxStreamBytes && (!frame->sender || !frame->sender->isEmpty());
    if (!sane)
        std::abort();
    return 0;
}
