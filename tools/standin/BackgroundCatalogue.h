#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kv::standin {

class StandIn;

// GET "/backgrounds?roomId=<id>" with the bearer token: {"backgrounds": [{"url", "name"}]},
// the same seeded rows for every room, all of them the stand-in's own test pictures: one row
// has no "name" and one picture is missing (404). 401 without a token. While failing, every
// request is answered with that status.
class BackgroundCatalogue final : public QObject {
    Q_OBJECT
public:
    explicit BackgroundCatalogue(StandIn& standIn);
    ~BackgroundCatalogue() override;

    [[nodiscard]] static BackgroundCatalogue& of(StandIn& standIn);

    [[nodiscard]] QJsonArray rows() const;
    // Whether a URL is one of the catalogue's pictures.
    [[nodiscard]] bool offers(const QString& url) const;

    // 0: answer normally; another status: the answer to every request, with an empty body.
    void setFailure(int status) { m_failure = status; }
    // Replaces the rows (an empty list included); resetRows brings the seed back.
    void setRows(QJsonArray rows) { m_rows = std::move(rows); m_seeded = false; }
    void resetRows() { m_seeded = true; }
    // The "roomId" values of the requests, decoded, in order.
    [[nodiscard]] const QStringList& roomIds() const { return m_roomIds; }
    // The queries as they arrived, still encoded.
    [[nodiscard]] const QStringList& rawQueries() const { return m_rawQueries; }

private:
    StandIn& m_standIn;
    int m_failure = 0;
    bool m_seeded = true;
    QJsonArray m_rows;
    QStringList m_roomIds;
    QStringList m_rawQueries;
};

}  // namespace kv::standin
