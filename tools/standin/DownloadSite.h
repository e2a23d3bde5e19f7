/*
 * Lets a test choose what the manifest says and how a download goes wrong, then read back how
 * often an installer was requested. The regular URLs are built on the StandIn's base URL, while
 * faultyInstallerUrl() leads to a separate server that starts on its first call.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QTcpServer;

namespace kv::standin {

class StandIn;

// The download site: "/downloads/version.json" and the installer, plus a raw socket
// endpoint that misbehaves mid-body (cut short, or silent after the headers).
class DownloadSite final : public QObject {
    Q_OBJECT
public:
    enum class Manifest { upToDate, updateRequired, requiredWithoutHash, requiredCorruptFile, notJson };
    enum class Fault { truncated, stallAfterHeaders, stallBeforeHeaders };

    explicit DownloadSite(StandIn& standIn);
    ~DownloadSite() override;

    void setManifest(Manifest m) { m_manifest = m; }
    void setLatestVersion(QString v) { m_latest = std::move(v); }

    [[nodiscard]] const QByteArray& installer() const { return m_installer; }
    [[nodiscard]] QString installerSha256() const;
    [[nodiscard]] QUrl installerUrl() const;
    [[nodiscard]] QUrl corruptInstallerUrl() const;
    // Sets the fault as well as returning the URL, so only the fault chosen last is in force.
    [[nodiscard]] QUrl faultyInstallerUrl(Fault fault);
    [[nodiscard]] int installerRequests() const { return m_installerRequests; }

private:
    [[nodiscard]] QByteArray manifestBody() const;
    void serveFaulty();

    StandIn& m_standIn;
    Manifest m_manifest = Manifest::upToDate;
    QString m_latest = QStringLiteral("1.0.11");
    QByteArray m_installer;
    // Counts good, corrupt and faulty downloads together; manifest fetches are not included.
    int m_installerRequests = 0;
    std::unique_ptr<QTcpServer> m_faulty;
    Fault m_fault = Fault::truncated;
};

}  // namespace kv::standin
