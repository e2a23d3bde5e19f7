/*
 * Holds one private thread as list rows and makes small previews of its pictures on demand.
 * Setting a thread replaces the rows under a reset, unless the messages, the identity and the
 * released state of each picture are all unchanged. Thumbnails are decoded at first request and
 * cached by picture address, and each reset prunes that cache.
 */
#include "room/screen/PrivateThreadModel.h"

#include <QBuffer>
#include <QImageReader>

namespace kv::room {

namespace {

// Compares in order by sender, time, text and picture pointer, so picture bytes are never read
// here.
bool sameThread(const QList<core::ChatMessage>& a, const QList<core::ChatMessage>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto& x = a.at(i);
        const auto& y = b.at(i);
        if (x.senderId != y.senderId || x.ts != y.ts || x.text != y.text || x.image != y.image)
            return false;
    }
    return true;
}

}  // namespace

PrivateThreadModel::PrivateThreadModel(QObject* parent) : QAbstractListModel(parent) {}

void PrivateThreadModel::set(QList<core::ChatMessage> thread, const QString& myIdentity)
{
    // A picture shared with the cache may have been released since: that changes its row too.
    QList<bool> released;
    for (const auto& m : thread)
        released.append(m.image && m.image->released());
    // The released flags are kept as copies because both lists can point to the same picture,
    // whose live state would always equal itself.
    if (myIdentity == m_me && released == m_released && sameThread(thread, m_thread))
        return;
    beginResetModel();
    m_thread = std::move(thread);
    m_released = std::move(released);
    m_me = myIdentity;
    // Released pictures and pictures no longer in the thread lose their thumbnails.
    QHash<const core::ReceivedChatImage*, QImage> kept;
    // Keys are raw addresses, so an entry must not outlive its picture: a new picture at a reused
    // address would show the old thumbnail.
    for (const auto& m : m_thread)
        if (m.image && !m.image->released() && m_thumbs.contains(m.image.get()))
            kept.insert(m.image.get(), m_thumbs.value(m.image.get()));
    m_thumbs = std::move(kept);
    endResetModel();
}

int PrivateThreadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_thread.size()); }

// A picture's marker replaces the message text instead of joining it.
QString PrivateThreadModel::plainLine(const core::ChatMessage& m)
{
    QString body = m.text;
    if (m.image)
        body = m.image->released() ? kExpiredText : QStringLiteral("📷");
    return m.senderName + QStringLiteral(": ") + body;
}

// Decodes once per picture. A failed or refused decode is cached as a null image too, so it is not
// tried again on each repaint.
QImage PrivateThreadModel::thumbnail(const core::ChatMessage& m) const
{
    if (!m.image || m.image->released())
        return {};
    const auto it = m_thumbs.constFind(m.image.get());
    if (it != m_thumbs.constEnd())
        return *it;
    QByteArray bytes = m.image->bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Asks for the size before decoding, so oversized pictures are turned away without being read
    // in full.
    const QSize size = reader.size();
    QImage image;
    // The bytes were checked on arrival; only a small copy is ever decoded here.
    if (size.isValid() && size.width() <= 4096 && size.height() <= 4096) {
        // Integer scaling can round a side to 0: a 4096 by 1 picture would get height 0 for a
        // kThumbSide below 4096, so each side is raised to at least 1.
        reader.setScaledSize(size.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        image = reader.read();
    }
    m_thumbs.insert(m.image.get(), image);
    return image;
}

QVariant PrivateThreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_thread.size())
        return {};
    const core::ChatMessage& m = m_thread.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return plainLine(m);
    case mineRole:
        // An empty identity owns no message, even one whose senderId is empty too.
        return !m_me.isEmpty() && m.senderId == m_me;
    case thumbnailRole:
        return thumbnail(m);
    case expiredRole:
        return m.image && m.image->released();
    case nameRole:
        return m.senderName;
    case textRole:
        return m.text;
    case colorKeyRole:
        // No colour key gives an invalid QVariant, which readers can tell from a set key.
        return m.senderColorKey ? QVariant(*m.senderColorKey) : QVariant();
    case senderRole:
        return m.senderId;
    default:
        return {};
    }
}

}  // namespace kv::room
