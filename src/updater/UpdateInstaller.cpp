#include "updater/UpdateInstaller.h"

#include "core/net/NetworkFailure.h"
#include "updater/UpdateInstallException.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

namespace kv::updater {

UpdateInstaller::UpdateInstaller(ClientFactory clientFactory, Launcher launcher, InstallLimits limits, QObject* parent)
    : QObject(parent), m_clientFactory(std::move(clientFactory)), m_launcher(std::move(launcher)), m_limits(limits)
{
}

UpdateInstaller::~UpdateInstaller() = default;

QString UpdateInstaller::installerFileName(const QString& version)
{
    QString safe;
    for (QChar c : version) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                        u == '-' || u == '_';
        if (ok)
            safe += c;
    }
    return QStringLiteral("KAVELUND-Setup-") + safe + QStringLiteral(".exe");
}

namespace {

QString sha256Of(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the downloaded installer");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        throw std::runtime_error("cannot read the downloaded installer");
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

QCoro::Task<QString> UpdateInstaller::downloadVerifyInstall(Progress progress, QString expectedSha256, QUrl url,
                                                            QString version)
{
    if (expectedSha256.size() != 64)
        throw UpdateInstallException(QStringLiteral("no_hash"));
    if (!url.isValid() || !url.userInfo().isEmpty())
        throw UpdateInstallException(QStringLiteral("bad_url"));

    // A fresh folder only this user can write: nobody can swap the file between hash and start.
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        throw std::runtime_error("cannot create a private download folder");
    const QString path = m_folder->filePath(installerFileName(version));
    QPointer<UpdateInstaller> self(this);
    auto discard = [&] {
        QFile::remove(path);
        if (m_folder)
            m_folder->remove();
    };

    try {
        progress(UpdatePhase::downloading, 0.0);
        std::unique_ptr<QNetworkAccessManager> client = m_clientFactory();
        QNetworkRequest req(url);
        // The declared length must be the file's length.
        req.setRawHeader("Accept-Encoding", "identity");
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(client->get(req));

        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the installer file");

        qint64 declared = -1;
        qint64 received = 0;
        bool headersSeen = false;
        bool stalled = false;
        while (true) {
            if (reply->bytesAvailable() == 0 && !reply->isFinished()) {
                const auto limit = headersSeen ? m_limits.stall : m_limits.responseStart;
                const bool more = co_await qCoro(reply.get()).waitForReadyRead(limit);
                if (!more && !reply->isFinished() && reply->bytesAvailable() == 0) {
                    stalled = true;
                    reply->abort();
                    break;
                }
            }
            if (!headersSeen && (reply->bytesAvailable() > 0 || reply->isFinished())) {
                headersSeen = true;
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (status != 200 && !(status == 0 && reply->error() != QNetworkReply::NoError))
                    throw UpdateInstallException(QStringLiteral("http_%1").arg(status));
                const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
                declared = len.isValid() ? len.toLongLong() : -1;
            }
            const QByteArray chunk = reply->readAll();
            if (!chunk.isEmpty()) {
                if (file.write(chunk) != chunk.size())
                    throw std::runtime_error("cannot write the installer file");
                received += chunk.size();
                progress(UpdatePhase::downloading,
                         declared >= 1 ? std::optional<double>(double(received) / double(declared)) : std::nullopt);
            }
            if (reply->isFinished() && reply->bytesAvailable() == 0)
                break;
        }
        file.close();
        if (stalled)
            throw UpdateInstallException(QStringLiteral("stalled"));
        if (reply->error() != QNetworkReply::NoError) {
            const auto f = core::NetworkFailure::fromReply(reply->error(), reply->errorString(), false);
            throw std::runtime_error(f.text().toStdString());
        }
        if (declared > 0 && received != declared)
            throw UpdateInstallException(QStringLiteral("truncated"));
        reply.reset();
        client.reset();

        progress(UpdatePhase::verifying, std::nullopt);
        if (sha256Of(path) != expectedSha256.toLower())
            throw UpdateInstallException(QStringLiteral("hash_mismatch"));

        progress(UpdatePhase::installing, std::nullopt);
    } catch (...) {
        discard();
        throw;
    }
    // The installer runs on after this process ends: keep its folder.
    m_folder->setAutoRemove(false);
    co_await m_launcher(path);
    co_return path;
}

}  // namespace kv::updater
