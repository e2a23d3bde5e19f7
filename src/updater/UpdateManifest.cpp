#include "updater/UpdateManifest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::updater {

namespace {
// Absent or null counts as empty; any other type spoils the manifest.
bool readText(const QJsonObject& o, const char* key, QString* out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        out->clear();
        return true;
    }
    if (!v.isString())
        return false;
    *out = v.toString();
    return true;
}
}  // namespace

std::optional<UpdateManifest> UpdateManifest::parse(const QByteArray& body)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue windows = doc.object().value(QLatin1String("windows"));
    QJsonObject entry;
    if (windows.isObject())
        entry = windows.toObject();
    else if (!windows.isUndefined() && !windows.isNull())
        return std::nullopt;
    UpdateManifest m;
    if (!readText(entry, "latest", &m.latest) || !readText(entry, "url", &m.url) ||
        !readText(entry, "sha256", &m.sha256))
        return std::nullopt;
    return m;
}

}  // namespace kv::updater
