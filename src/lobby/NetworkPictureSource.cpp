/*
 * Downloads pictures on first request and keeps the outcome per URL in m_entries. state() starts a
 * load for an unknown URL, and the finished handler replaces its entry and emits updated(), after
 * which picture() returns the image.
 */
#include "lobby/NetworkPictureSource.h"

#include "lobby/LobbyJson.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace kv::lobby {

namespace {
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
constexpr int kLimitMs = 20000;
}  // namespace

NetworkPictureSource::NetworkPictureSource(QObject* parent)
    : PictureSource(parent), m_nam(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because unique_ptr needs the complete QNetworkAccessManager, which the header only
// declares.
NetworkPictureSource::~NetworkPictureSource() = default;

PictureSource::State NetworkPictureSource::state(const QUrl& url)
{
    if (auto it = m_entries.constFind(url); it != m_entries.constEnd())
        return it->state;
    start(url);
    return m_entries.value(url).state;
}

QImage NetworkPictureSource::picture(const QUrl& url) const { return m_entries.value(url).image; }

void NetworkPictureSource::start(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Refused at once and without updated(); the caller learns of it from the value state()
        // returns.
        m_entries.insert(url, Entry{State::failed, {}});
        return;
    }
    // The loading entry goes in before the request, so repeated state() calls find it and start no
    // second download.
    m_entries.insert(url, Entry{});
    QNetworkRequest req(url);
    // Limits the time without any progress, not the whole download.
    req.setTransferTimeout(kLimitMs);
    QNetworkReply* reply = m_nam->get(req);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        if (got > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        Entry e;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200)
            e.image = QImage::fromData(reply->readAll());
        // A 200 answer whose body is no decodable image gives a null image and counts as failed
        // too.
        e.state = e.image.isNull() ? State::failed : State::ready;
        if (e.state == State::failed)
            qCInfo(lcLobby) << "picture not loaded:" << url.toString(QUrl::RemoveQuery) << status;
        m_entries.insert(url, e);
        Q_EMIT updated(url);
    });
}

const core::Provider<PictureSource> pictureSourceProvider{"lobbyPictures", [](core::Scope&) -> std::unique_ptr<PictureSource> {
    return std::make_unique<NetworkPictureSource>();
}};

}  // namespace kv::lobby
