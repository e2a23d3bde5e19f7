#pragma once

#include "lobby/PictureSource.h"

#include <QHash>

#include <memory>

class QNetworkAccessManager;

namespace kv::lobby {

// Pictures over plain HTTP, kept in memory for the run; failures are remembered too, so a
// broken address is not fetched again and again while a list scrolls.
class NetworkPictureSource final : public PictureSource {
    Q_OBJECT
public:
    explicit NetworkPictureSource(QObject* parent = nullptr);
    ~NetworkPictureSource() override;

    State state(const QUrl& url) override;
    [[nodiscard]] QImage picture(const QUrl& url) const override;

private:
    struct Entry {
        State state = State::loading;
        QImage image;
    };
    void start(const QUrl& url);

    std::unique_ptr<QNetworkAccessManager> m_nam;
    QHash<QUrl, Entry> m_entries;
};

}  // namespace kv::lobby
