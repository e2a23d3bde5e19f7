/*
 * Searches the lower-cased label and id of a device for keywords; the session uses the loudspeaker
 * when no output matches.
 */
#include "room/HeadsetLikeOutput.h"

#include "room/sfu/SfuTypes.h"

#include <QRegularExpression>

namespace kv::room {

bool isHeadsetLikeOutput(const sfu::MediaDevice& device)
{
    const QString s = (device.label + QLatin1Char(' ') + device.deviceId).toLower();
    auto any = [&s](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (s.contains(QLatin1String(w)))
                return true;
        return false;
    };
    // The exclusions run first, so "USB Speaker" is refused although it also contains "usb".
    if (any({"earpiece", "receiver", "speaker"}))
        return false;
    if (s.contains(QLatin1String("bluetooth")))
        return true;
    // The word boundaries let "BT 500" match but not "subtle".
    static const QRegularExpression bt(QStringLiteral("\\bbt\\b"));
    if (bt.match(s).hasMatch())
        return true;
    return any({"headphone", "headset", "wired", "usb", "a2dp", "sco"});
}

}  // namespace kv::room
