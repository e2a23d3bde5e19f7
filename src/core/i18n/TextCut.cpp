#include "core/i18n/TextCut.h"

namespace kv::core {

QString cutToUnits(const QString& text, qsizetype maxUnits)
{
    if (maxUnits <= 0)
        return {};
    if (text.size() <= maxUnits)
        return text;
    qsizetype n = maxUnits;
    if (text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    return text.left(n);
}

}  // namespace kv::core
