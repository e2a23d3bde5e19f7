#pragma once

#include "updater/UpdaterEnums.h"

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kv::updater {

struct InstallLimits {
    std::chrono::milliseconds responseStart{20000};
    std::chrono::milliseconds stall{30000};  // no byte for this long fails the download
};

// Downloads the installer into a private folder, checks its SHA-256 and starts exactly
// that file. A file that fails any check is deleted and never started.
class UpdateInstaller final : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(UpdatePhase, std::optional<double>)>;
    using Launcher = std::function<QCoro::Task<>(QString path)>;
    using ClientFactory = std::function<std::unique_ptr<QNetworkAccessManager>()>;

    UpdateInstaller(ClientFactory clientFactory, Launcher launcher, InstallLimits limits = {}, QObject* parent = nullptr);
    ~UpdateInstaller() override;

    // Yields the path of the started installer.
    QCoro::Task<QString> downloadVerifyInstall(Progress progress, QString expectedSha256, QUrl url, QString version);

    // "KAVELUND-Setup-" + the version with every character but [A-Za-z0-9._-] removed + ".exe".
    [[nodiscard]] static QString installerFileName(const QString& version);

private:
    ClientFactory m_clientFactory;
    Launcher m_launcher;
    InstallLimits m_limits;
    std::unique_ptr<QTemporaryDir> m_folder;
};

}  // namespace kv::updater
