#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QTcpServer;

namespace kv::standin {

class StandIn;

// Entry videos at "/media/entries/<name>.mp4" and the orange members' common one, plus the
// misbehaving answers a download must survive: "status204", "status304", "status500",
// "bytes1023", "bytes1024", "huge" (over any cap, with its length), and on a raw socket an
// answer without a length that never ends ("endless") and one that stalls after the headers.
class EntryVideos final : public QObject {
    Q_OBJECT
public:
    explicit EntryVideos(StandIn& standIn);
    ~EntryVideos() override;

    static QString orangePath() { return QStringLiteral("/storage/v1/object/public/royal-entries/orange/entry.mp4"); }

    // Serves these bytes at the name (a clip made with TestClips, or anything).
    void setClip(const QString& name, QByteArray bytes) { m_clips.insert(name, std::move(bytes)); }
    void setOrangeClip(QByteArray bytes) { m_orange = std::move(bytes); }
    // The size of "huge".
    void setHugeSize(qint64 bytes) { m_hugeSize = bytes; }

    [[nodiscard]] QUrl url(const QString& name) const;
    [[nodiscard]] QUrl orangeUrl() const;
    [[nodiscard]] QUrl endlessUrl();
    [[nodiscard]] QUrl stallUrl();
    // GETs per name ("orange" for the orange clip, "endless" and "stall" for the raw ones).
    [[nodiscard]] int requests(const QString& name) const { return m_requests.value(name); }

private:
    void serveRaw();

    StandIn& m_standIn;
    QHash<QString, QByteArray> m_clips;
    QByteArray m_orange;
    qint64 m_hugeSize = 31LL * 1024 * 1024;
    QHash<QString, int> m_requests;
    std::unique_ptr<QTcpServer> m_raw;
};

}  // namespace kv::standin
