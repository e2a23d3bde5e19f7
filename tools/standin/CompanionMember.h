#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

class QWebSocket;

namespace kv::standin {

class StandIn;

// "سارة", a member of room 1001 with no app behind her: she holds a signal-server session of
// her own, greets each joiner, answers a line that mentions her with a reply that mentions the
// sender, and echoes music reactions. The server stamps her packets like anyone else's.
class CompanionMember final : public QObject {
    Q_OBJECT
public:
    static inline const QString kIdentity = QStringLiteral("companion-sara");
    static inline const QString kName = QStringLiteral("سارة");

    explicit CompanionMember(StandIn& standIn, QString room = QStringLiteral("1001"));
    ~CompanionMember() override;

    // Connects to the signal server; joined() once she is in the room.
    void start();

Q_SIGNALS:
    void joined();

private:
    void onText(const QString& text);
    void onData(const QString& sender, const QJsonObject& packet);
    void greet(const QString& identity, const QString& name);
    void publish(const QJsonObject& packet, const QStringList& destinations = {});
    [[nodiscard]] QJsonObject line(const QString& text) const;

    StandIn& m_standIn;
    QString m_room;
    std::unique_ptr<QWebSocket> m_socket;
    // Names the server announced, by identity: the one a reply quotes.
    QHash<QString, QString> m_names;
};

}  // namespace kv::standin
