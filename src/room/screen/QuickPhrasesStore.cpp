#include "room/screen/QuickPhrasesStore.h"

#include "core/settings/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kv::room {

QStringList QuickPhrasesStore::load(core::Preferences& preferences)
{
    QStringList out;
    const std::optional<QString> raw = preferences.string(QStringLiteral("quick_phrases_v1"));
    const QJsonArray list = raw ? QJsonDocument::fromJson(raw->toUtf8()).array() : QJsonArray();
    for (int i = 0; i < kCount; ++i)
        out << (i < list.size() && list.at(i).isString() ? list.at(i).toString() : QString());
    return out;
}

}  // namespace kv::room
