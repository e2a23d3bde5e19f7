#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace kv::lobby {

class LobbyApi;

// The favourites' member counts: one fetch at a time is applied, the newest; a failed
// fetch keeps the counts of the last answer.
class RoomCountsFetch final : public QObject {
    Q_OBJECT
public:
    explicit RoomCountsFetch(LobbyApi& api, QObject* parent = nullptr);

    // No ids: the empty map at once, without a request.
    void fetch(const QStringList& ids);
    [[nodiscard]] const QJsonObject& counts() const { return m_counts; }
    [[nodiscard]] bool running() const { return m_running; }

Q_SIGNALS:
    void countsChanged();
    void finished();

private:
    QCoro::Task<> run(QStringList ids, int number);

    LobbyApi& m_api;
    QJsonObject m_counts;
    int m_number = 0;
    bool m_running = false;
};

}  // namespace kv::lobby
