#pragma once

#include "core/records/ChatMessage.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>

namespace kv::room {

// One private thread as rows, oldest first. set() resets only when the thread really changed;
// pictures are decoded once, small, for their rows.
class PrivateThreadModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { mineRole = Qt::UserRole + 1, thumbnailRole, expiredRole, nameRole, textRole, colorKeyRole, senderRole };

    static inline const QString kExpiredText = QStringLiteral("انتهت الصورة");
    static constexpr int kThumbSide = 180;

    explicit PrivateThreadModel(QObject* parent = nullptr);

    void set(QList<core::ChatMessage> thread, const QString& myIdentity);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] const core::ChatMessage& at(int row) const { return m_thread.at(row); }

    // What a row shows as one line: "name: text", a picture as "📷" or the expired text.
    [[nodiscard]] static QString plainLine(const core::ChatMessage& message);

private:
    [[nodiscard]] QImage thumbnail(const core::ChatMessage& message) const;

    QList<core::ChatMessage> m_thread;
    QList<bool> m_released;
    QString m_me;
    mutable QHash<const core::ReceivedChatImage*, QImage> m_thumbs;
};

}  // namespace kv::room
