/*
 * Plays a room member over one web socket: start() opens it with a token of her own, onText()
 * sorts the frames that arrive, and data packets and byte streams go on to onData() and
 * onStreamFrame(). Replies are built on line() and leave through publish() as base64 payloads;
 * pictures leave as a series of frames through sendFrame(). The names learnt from join frames are
 * what her replies quote. Her own identity is skipped when greeting and answering, which keeps her
 * from talking to herself.
 */
#include "CompanionMember.h"

#include "SfuTokens.h"
#include "StandIn.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

Q_LOGGING_CATEGORY(lcCompanion, "kv.standin.companion")

namespace kv::standin {

namespace {

// A missing key and a value that is not a string both give an empty string, so callers need only
// test for empty.
QString textOf(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// The reply preview: at most 80 code points, a surrogate pair never split.
QString preview(const QString& text)
{
    QString out;
    int points = 0;
    for (qsizetype i = 0; i < text.size() && points < 80; ++i, ++points) {
        out += text.at(i);
        // Takes the second half of a pair in the same step, so it counts as one point: 79 letters
        // and an emoji outside the basic plane make 80 points but 81 UTF-16 units.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            out += text.at(++i);
    }
    return out;
}

}  // namespace

CompanionMember::CompanionMember(StandIn& standIn, QString room)
    : QObject(&standIn), m_standIn(standIn), m_room(std::move(room))
{
}

// Defined here because QWebSocket is only forward-declared in the header, and the unique_ptr needs
// the complete type to delete it.
CompanionMember::~CompanionMember() = default;

// Needs the signal server's URL and token issuer to be ready. A second call replaces the socket
// and drops the earlier connection, but keeps the names and half-received pictures.
void CompanionMember::start()
{
    SfuMember me;
    // Must stay kIdentity: the checks in greet() and onData() compare against it to recognise her
    // own traffic.
    me.identity = kIdentity;
    me.name = kName;
    me.room = m_room;
    me.colorKey = QStringLiteral("guest");
    me.isRoyal = true;
    QUrl url = m_standIn.sfuUrl();
    url.setPath(QStringLiteral("/rtc"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("access_token"), m_standIn.sfuTokens().issue(me));
    url.setQuery(q);
    m_socket = std::make_unique<QWebSocket>();
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &CompanionMember::onText);
    m_socket->open(url);
}

void CompanionMember::onText(const QString& text)
{
    // Text that is not a JSON object yields an empty frame, whose empty type matches no branch, so
    // it is ignored.
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = textOf(frame, "type");
    if (type == QLatin1String("join")) {
        // Members already present are only remembered; the greeting is for those who come later.
        for (const QJsonValue& each : frame.value(QLatin1String("participants")).toArray())
            m_names.insert(textOf(each.toObject(), "identity"), textOf(each.toObject(), "name"));
        Q_EMIT joined();
    } else if (type == QLatin1String("participant_joined")) {
        const QJsonObject p = frame.value(QLatin1String("participant")).toObject();
        // Stored before the greeting, so a later reply can quote the name.
        m_names.insert(textOf(p, "identity"), textOf(p, "name"));
        greet(textOf(p, "identity"), textOf(p, "name"));
    } else if (type == QLatin1String("data")) {
        const QString sender = textOf(frame, "sender");
        const QByteArray payload = QByteArray::fromBase64(textOf(frame, "payload").toLatin1());
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
        // The sender is taken from the frame, not from the packet inside it, and a frame without
        // one is dropped because there would be nobody to answer.
        if (sender.isEmpty() || error.error != QJsonParseError::NoError || !doc.isObject())
            return;
        onData(sender, doc.object());
    } else if (type.startsWith(QLatin1String("stream_"))) {
        onStreamFrame(type, frame);
    }
}

void CompanionMember::onStreamFrame(const QString& type, const QJsonObject& frame)
{
    const QString id = textOf(frame, "id");
    if (type == QLatin1String("stream_header")) {
        // At most eight pictures are open at once. A further header is ignored, and its chunks and
        // end then find no entry and do nothing.
        if (textOf(frame, "topic") != QLatin1String("chat_img") || m_incoming.size() >= 8)
            return;
        // JSON numbers are doubles, hence the cast. A missing totalSize becomes 0, so such a
        // stream is refused at its end if any bytes came.
        m_incoming.insert(id, IncomingPicture{textOf(frame, "sender"),
                                              qint64(frame.value(QLatin1String("totalSize")).toDouble()), 0});
    } else if (type == QLatin1String("stream_chunk")) {
        auto it = m_incoming.find(id);
        // Only the decoded length is added up; the bytes themselves are not kept.
        if (it != m_incoming.end())
            it->received += QByteArray::fromBase64(textOf(frame, "data").toLatin1()).size();
    } else if (type == QLatin1String("stream_end")) {
        // Removes the entry whatever the outcome, which frees its place among the eight. An
        // unknown id gives a default entry, whose total and received are both 0 and would match;
        // the empty sender is what rejects it.
        const IncomingPicture picture = m_incoming.take(id);
        if (picture.sender.isEmpty() || frame.contains(QLatin1String("error")) || picture.received != picture.total)
            return;
        // Counted before the signal, so a slot already sees the new number.
        ++m_picturesReceived;
        Q_EMIT pictureReceived(picture.sender);
        answerPrivately(picture.sender, QStringLiteral("وصلت صورتك، جميلة!"));
    }
}

void CompanionMember::greet(const QString& identity, const QString& name)
{
    // Covers her own arrival and a frame without a usable participant.
    if (identity.isEmpty() || identity == kIdentity)
        return;
    QJsonObject hello = line(QStringLiteral("أهلاً %1، نورت الغرفة").arg(name));
    hello.insert(QStringLiteral("mentionUid"), identity);
    publish(hello);
}

void CompanionMember::onData(const QString& sender, const QJsonObject& packet)
{
    // Without this, a music reaction of hers delivered back to her would be echoed again without
    // end.
    if (sender == kIdentity)
        return;
    const QString type = textOf(packet, "type");
    if (type == QLatin1String("reaction") && packet.value(QLatin1String("emoji")) == QJsonValue("music")) {
        QJsonObject echo = packet;
        // The echo keeps the other fields of the packet as they came, but not the identity of the
        // one who reacted.
        echo.remove(QStringLiteral("senderId"));
        echo.insert(QStringLiteral("senderName"), kName);
        publish(echo);
        return;
    }
    if (type == QLatin1String("private")) {
        const QString text = textOf(packet, "text");
        // The word may stand anywhere in the text; a private line without it gets its own
        // beginning quoted back.
        if (text.contains(QStringLiteral("صورة")))
            sendPicture(sender);
        else
            answerPrivately(sender, QStringLiteral("أهلاً! وصلتني رسالتك: %1").arg(preview(text)));
        return;
    }
    if (type != QLatin1String("public"))
        return;
    const QString text = textOf(packet, "text");
    // Either sign is enough: the mentioned identity, or "@" and her name typed in the text.
    const bool mentioned = textOf(packet, "mentionUid") == kIdentity || text.contains(QStringLiteral("@") + kName);
    if (!mentioned)
        return;
    // Falls back to the identity when no name was announced for the sender.
    const QString senderName = m_names.value(sender, sender);
    QJsonObject answer = line(QStringLiteral("@%1 أنا هنا، كيف حالك؟").arg(senderName));
    answer.insert(QStringLiteral("replyToName"), senderName);
    answer.insert(QStringLiteral("replyToText"), preview(text));
    answer.insert(QStringLiteral("mentionUid"), sender);
    publish(answer);
}

// The common base of her packets, public by default; callers change it by inserting over the same
// keys.
QJsonObject CompanionMember::line(const QString& text) const
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("public")},
                       {QStringLiteral("senderId"), kIdentity},
                       {QStringLiteral("senderName"), kName},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("senderColorKey"), QStringLiteral("guest")},
                       {QStringLiteral("ts"), double(QDateTime::currentMSecsSinceEpoch())}};
}

void CompanionMember::answerPrivately(const QString& sender, const QString& text)
{
    // Replaces the "public" that line() put there. The recipient is named twice, as targetId in
    // the packet and as the destination of the frame around it.
    QJsonObject answer = line(text);
    answer.insert(QStringLiteral("type"), QStringLiteral("private"));
    answer.insert(QStringLiteral("targetId"), sender);
    answer.insert(QStringLiteral("senderIsRoyal"), true);
    publish(answer, {sender});
}

QByteArray CompanionMember::seededPicture()
{
    // The macro is joined to the path while compiling, so it must expand to a plain string
    // literal. A file that cannot be opened gives the same empty result as an empty one.
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/companion_picture.jpg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends header, chunks and end in that order under one fresh id, which is what ties the frames
// together for the receiver.
void CompanionMember::sendPicture(const QString& to)
{
    const QByteArray bytes = seededPicture();
    if (bytes.isEmpty()) {
        qCWarning(lcCompanion).noquote() << "[companion] no seeded picture: none sent";
        return;
    }
    QJsonObject header = line(QString());
    header.insert(QStringLiteral("type"), QStringLiteral("private"));
    header.insert(QStringLiteral("targetId"), to);
    header.insert(QStringLiteral("senderIsRoyal"), true);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The chat packet travels as JSON text inside an attribute, with an empty text of its own. The
    // values w and h are fixed here, not read from the file.
    const QJsonObject attributes{
        {QStringLiteral("msg"), QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact))},
        {QStringLiteral("w"), QStringLiteral("480")},
        {QStringLiteral("h"), QStringLiteral("320")}};
    sendFrame(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_header")},
                          {QStringLiteral("id"), id},
                          {QStringLiteral("topic"), QStringLiteral("chat_img")},
                          {QStringLiteral("name"), QStringLiteral("chat.jpg")},
                          {QStringLiteral("mimeType"), QStringLiteral("image/jpeg")},
                          {QStringLiteral("attributes"), attributes},
                          {QStringLiteral("totalSize"), double(bytes.size())},
                          {QStringLiteral("destinations"), QJsonArray{to}}});
    constexpr qsizetype kChunk = 16 * 1024;
    // A picture of 40000 bytes goes out as chunks of 16384, 16384 and 7232 bytes. Each is encoded
    // by itself, so each can be decoded alone; totalSize counts the raw bytes, not the longer
    // base64 text.
    for (qsizetype offset = 0; offset < bytes.size(); offset += kChunk)
        sendFrame(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_chunk")},
                              {QStringLiteral("id"), id},
                              {QStringLiteral("data"), QString::fromLatin1(bytes.mid(offset, kChunk).toBase64())}});
    sendFrame(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_end")}, {QStringLiteral("id"), id}});
}

void CompanionMember::sendFrame(const QJsonObject& frame)
{
    // Nothing is queued: what is sent before the connection is up, or after it is lost, is gone.
    if (!m_socket || !m_socket->isValid()) {
        qCWarning(lcCompanion).noquote() << "[companion] not connected: frame dropped";
        return;
    }
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void CompanionMember::publish(const QJsonObject& packet, const QStringList& destinations)
{
    if (!m_socket || !m_socket->isValid()) {
        qCWarning(lcCompanion).noquote() << "[companion] not connected: packet dropped";
        return;
    }
    // The packet is wrapped twice, as base64 of its JSON inside the frame's JSON, the form
    // onText() unpacks. Public lines carry an empty destinations array.
    const QByteArray payload = QJsonDocument(packet).toJson(QJsonDocument::Compact);
    const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("data")},
                            {QStringLiteral("reliable"), true},
                            {QStringLiteral("destinations"), QJsonArray::fromStringList(destinations)},
                            {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())}};
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

}  // namespace kv::standin
