#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv::updater {

// The Windows entry of "/downloads/version.json".
struct UpdateManifest {
    QString latest;
    QString url;
    QString sha256;

    // Nullopt for a document that is not a JSON object or a member of the wrong type.
    [[nodiscard]] static std::optional<UpdateManifest> parse(const QByteArray& body);
};

}  // namespace kv::updater
