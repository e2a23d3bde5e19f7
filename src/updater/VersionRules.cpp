/*
 * Compares dotted versions part by part and checks a download address against the configured site.
 * Unusable input gives 0 or an empty string instead of an error.
 */
#include "updater/VersionRules.h"

#include "core/net/LoopbackHost.h"

#include <QStringList>

#include <limits>

namespace kv::updater {

qint64 versionPart(const QString& part)
{
    QString digits;
    for (QChar c : part) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? v : 0;
}

bool isNewerVersion(const QString& current, const QString& offered)
{
    const QStringList a = current.split(QLatin1Char('.'));
    const QStringList b = offered.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        // A missing part counts as 0, so 1.2 equals 1.2.0.
        const qint64 x = i < a.size() ? versionPart(a[i]) : 0;
        const qint64 y = i < b.size() ? versionPart(b[i]) : 0;
        // The first difference decides: 1.9.0 against 1.10.0 compares 9 with 10 as numbers, so the
        // offer is newer.
        if (x != y)
            return x < y;
    }
    return false;
}

QString sanitizeDownloadUrl(const QString& text, const QUrl& downloadSite)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    if (!url.userInfo().isEmpty())
        return {};
    const QString domain = downloadSite.host().toLower();
    const QString host = url.host().toLower();
    const bool loopbackSite = core::isLoopbackHost(domain);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(loopbackSite && scheme == QLatin1String("http")))
        return {};
    // The dot makes the suffix match whole labels: for the site a.b, x.a.b passes and xa.b does
    // not.
    if (domain.isEmpty() || !(host == domain || host.endsWith(QLatin1Char('.') + domain)))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace kv::updater
