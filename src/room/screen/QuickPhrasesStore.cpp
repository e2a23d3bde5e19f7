/*
 * Keeps the phrases as one compact JSON array under a single preference key, where the position in
 * the array is the slot.
 */
#include "room/screen/QuickPhrasesStore.h"

#include "core/settings/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kv::room {

namespace {
const QString kKey = QStringLiteral("quick_phrases_v1");
}

QStringList QuickPhrasesStore::load(core::Preferences& preferences)
{
    QStringList out;
    const std::optional<QString> raw = preferences.string(kKey);
    // Unparsable text or a non-array document becomes an empty array, so the loop fills each slot
    // with "".
    const QJsonArray list = raw ? QJsonDocument::fromJson(raw->toUtf8()).array() : QJsonArray();
    for (int i = 0; i < kCount; ++i)
        out << (i < list.size() && list.at(i).isString() ? list.at(i).toString() : QString());
    return out;
}

void QuickPhrasesStore::save(core::Preferences& preferences, const QStringList& texts)
{
    QJsonArray list;
    // Three texts are padded with seven empty ones, and a twelfth is dropped.
    for (int i = 0; i < kCount; ++i)
        list.append(i < texts.size() ? texts.at(i).trimmed() : QString());
    preferences.setString(kKey, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

}  // namespace kv::room
