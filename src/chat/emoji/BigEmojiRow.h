#pragma once

#include <QStringList>
#include <QWidget>

namespace kv::chat {

class AnimatedEmoji;

// A line of one to three table emoji, drawn large: 120 px for one, 80 px each for two or three;
// as narrow as its content and vertically centred.
class BigEmojiRow final : public QWidget {
    Q_OBJECT
public:
    explicit BigEmojiRow(const QStringList& clusters, QWidget* parent = nullptr);

    [[nodiscard]] static int emojiSize(qsizetype clusterCount) { return clusterCount == 1 ? 120 : 80; }
    [[nodiscard]] QList<AnimatedEmoji*> emojis() const { return m_emojis; }

private:
    QList<AnimatedEmoji*> m_emojis;
};

}  // namespace kv::chat
