#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace kv::core::backend {

class RealtimeClient;

// One table the channel listens to; an empty filter goes out as null.
struct PostgresChangeFilter {
    QString event = QStringLiteral("*");
    QString schema = QStringLiteral("public");
    QString table;
    QString filter;

    friend bool operator==(const PostgresChangeFilter&, const PostgresChangeFilter&) = default;
};

// One row change as the backend reports it.
struct PostgresChange {
    QString schema;
    QString table;
    QString type;  // INSERT, UPDATE or DELETE
    QString commitTimestamp;
    QJsonObject record;
    QJsonObject oldRecord;
};

// A realtime channel ("realtime:<name>") of postgres changes. The client owns it; it joins
// again by itself after a reconnect or when the server ends it.
class RealtimeChannel final : public QObject {
    Q_OBJECT
public:
    enum class State { closed, joining, joined };

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString topic() const { return QStringLiteral("realtime:") + m_name; }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] const QList<PostgresChangeFilter>& filters() const { return m_filters; }

    // Joins now when connected, else as soon as the socket is up.
    void subscribe();

Q_SIGNALS:
    void subscribed();
    void changed(const kv::core::backend::PostgresChange& change);
    // The join was refused or did not match; the channel tries again after a back-off.
    void joinFailed(const QString& reason);

private:
    friend class RealtimeClient;
    RealtimeChannel(RealtimeClient& client, QString name, QList<PostgresChangeFilter> filters);

    RealtimeClient& m_client;
    QString m_name;
    QList<PostgresChangeFilter> m_filters;
    State m_state = State::closed;
    bool m_wanted = false;
    QString m_joinRef;
    QList<qint64> m_serverIds;
    int m_attempts = 0;
};

}  // namespace kv::core::backend
