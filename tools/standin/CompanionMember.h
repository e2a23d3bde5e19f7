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
// sender, and echoes music reactions. She is royal by her token; a private line gets a private
// answer, one that asks for "صورة" gets a picture (a seeded JPEG) as a private byte stream, and
// a picture sent to her is read and thanked for. The server stamps her packets like anyone else's.
class CompanionMember final : public QObject {
    Q_OBJECT
public:
    static inline const QString kIdentity = QStringLiteral("companion-sara");
    static inline const QString kName = QStringLiteral("سارة");

    explicit CompanionMember(StandIn& standIn, QString room = QStringLiteral("1001"));
    ~CompanionMember() override;

    // Connects to the signal server; joined() once she is in the room.
    void start();

    // Pictures that reached her whole, by sender.
    [[nodiscard]] int picturesReceived() const { return m_picturesReceived; }
    // The picture she sends.
    [[nodiscard]] static QByteArray seededPicture();

Q_SIGNALS:
    void joined();
    void pictureReceived(const QString& sender);

private:
    void onText(const QString& text);
    void onData(const QString& sender, const QJsonObject& packet);
    void greet(const QString& identity, const QString& name);
    void publish(const QJsonObject& packet, const QStringList& destinations = {});
    [[nodiscard]] QJsonObject line(const QString& text) const;
    void answerPrivately(const QString& sender, const QString& text);
    void sendPicture(const QString& to);
    void sendFrame(const QJsonObject& frame);
    void onStreamFrame(const QString& type, const QJsonObject& frame);

    struct IncomingPicture {
        QString sender;
        qint64 total = 0;
        qint64 received = 0;
    };

    StandIn& m_standIn;
    QString m_room;
    std::unique_ptr<QWebSocket> m_socket;
    // Names the server announced, by identity: the one a reply quotes.
    QHash<QString, QString> m_names;
    QHash<QString, IncomingPicture> m_incoming;
    int m_picturesReceived = 0;
};

}  // namespace kv::standin
