#include "updater/InstallerLaunch.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QProcess>

#include <stdexcept>

namespace kv::updater {

QStringList installerArguments()
{
    return {QStringLiteral("/SILENT"),           QStringLiteral("/SP-"),
            QStringLiteral("/NORESTART"),        QStringLiteral("/CLOSEAPPLICATIONS"),
            QStringLiteral("/RESTARTAPPLICATIONS"), QStringLiteral("/SUPPRESSMSGBOXES")};
}

QCoro::Task<> launchInstaller(QString path, QUrl downloadPage)
{
#ifdef Q_OS_WIN
    Q_UNUSED(downloadPage);
    if (!QProcess::startDetached(path, installerArguments()))
        throw std::runtime_error("the installer could not be started");
#else
    Q_UNUSED(path);
    openDownloadPage(downloadPage);
#endif
    co_return;
}

void openDownloadPage(const QUrl& url)
{
    // The system's URL handler, not a helper program found on the search path.
    if (!QDesktopServices::openUrl(url))
        qWarning() << "[update] could not open the download page";
}

}  // namespace kv::updater
