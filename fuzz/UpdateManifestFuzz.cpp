/*
 * Feeds any bytes to the manifest parser and, when a manifest comes out, compares its latest
 * version and cleans its URL, trapping on a result that is neither empty nor https.
 */
#include "updater/UpdateManifest.h"
#include "updater/VersionRules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto m = kv::updater::UpdateManifest::parse(body)) {
        (void)kv::updater::isNewerVersion(QStringLiteral("1.0.10"), m->latest);
        const QString url = kv::updater::sanitizeDownloadUrl(m->url, QUrl(QStringLiteral("https://dl.kavelund.app")));
        // Whatever the manifest says, only https on the site's domain comes out.
        if (!url.isEmpty() && !url.startsWith(QLatin1String("https://")))
            __builtin_trap();
    }
    return 0;
}
