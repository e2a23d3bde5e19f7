#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace kv::core {
class DiskImageCache;
}

namespace kv::games {

// A seat's round picture: the member's picture when the room knows one, else a dark badge
// with "🤖" for a bot, the name's first character, or "؟"; a gold ring while in turn.
class HandSeatAvatar final : public QWidget {
    Q_OBJECT
public:
    HandSeatAvatar(const QString& name, bool isBot, std::optional<QString> pictureUrl, int size, bool inTurn,
                   core::DiskImageCache* images, QWidget* parent = nullptr);

    [[nodiscard]] QString badgeText() const { return m_badge; }
    [[nodiscard]] bool inTurn() const { return m_inTurn; }
    [[nodiscard]] bool hasPicture() const { return !m_picture.isNull(); }
    void setPicture(const QImage& picture);

    [[nodiscard]] static QString badgeFor(const QString& name, bool isBot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_badge;
    int m_size;
    bool m_inTurn;
    QImage m_picture;
};

}  // namespace kv::games
