#pragma once

#include <QString>
#include <QUrl>

namespace kv::updater {

// One dotted part of a version as a number: non-digits dropped; empty or too large counts as 0.
[[nodiscard]] qint64 versionPart(const QString& part);
// Whether `offered` is newer than `current`, comparing the first three parts only.
[[nodiscard]] bool isNewerVersion(const QString& current, const QString& offered);

// The URL to download from, or empty when it may not be used: https only (plain http only
// for a loopback download site), no user info, and a host that is the download site's
// domain or a subdomain of it. The answer is the URL as it was checked (normalised).
[[nodiscard]] QString sanitizeDownloadUrl(const QString& text, const QUrl& downloadSite);

}  // namespace kv::updater
