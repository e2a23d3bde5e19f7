#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QHttpServerResponder;

namespace kv::standin {

class EncodedRoutes;

// Pictures for the picture cache, made in memory under "/test-images/<name>":
// any "<name>.png" is a small picture of its own colour ("solid-RRGGBB.png" one plain colour); "missing.png" is 404, "empty.png" an
// empty 200, "garbage.png" a 200 that is not a picture, "big.png" a picture of about 512 KiB.
class TestImages final : public QObject {
    Q_OBJECT
public:
    explicit TestImages(EncodedRoutes& routes, QObject* parent = nullptr);
    ~TestImages() override;

    // While stalled, requests are held unanswered; ending the stall answers them all.
    void setStalled(bool stalled);
    [[nodiscard]] int requests(const QString& name) const { return m_counts.value(name); }
    [[nodiscard]] int totalRequests() const { return m_total; }

    // The picture served for a name, as the cache should receive it.
    [[nodiscard]] static QByteArray pictureFor(const QString& name, int side = 32);

Q_SIGNALS:
    void requested(const QString& name);

private:
    void answer(const QString& name, QHttpServerResponder& responder);

    bool m_stalled = false;
    int m_total = 0;
    QHash<QString, int> m_counts;
    std::vector<std::pair<QString, std::unique_ptr<QHttpServerResponder>>> m_held;
};

}  // namespace kv::standin
