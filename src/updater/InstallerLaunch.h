#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace kv::updater {

// The six switches of a silent install that closes and restarts the app.
[[nodiscard]] QStringList installerArguments();
// Starts the installer detached on Windows; elsewhere there is no installer to run, so the
// download page opens instead.
QCoro::Task<> launchInstaller(QString path, QUrl downloadPage);
// Hands the checked download address to the system browser.
void openDownloadPage(const QUrl& url);

}  // namespace kv::updater
