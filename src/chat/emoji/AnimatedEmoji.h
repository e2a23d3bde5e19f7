#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace kv::chat {

class VectorAnimationPlayer;

// One large emoji of a chat line: the emoji as text at 0.55 x size, and over it, filling the
// size x size box, its animation. A tap plays the animation again from its first frame; an
// emoji without an animation, or whose file cannot be loaded, shows only the text.
class AnimatedEmoji final : public QWidget {
    Q_OBJECT
public:
    // assetRoot is what the asset path is read under (the resources by default).
    AnimatedEmoji(const QString& emoji, int size, QWidget* parent = nullptr,
                  const QString& assetRoot = QStringLiteral(":/"));

    [[nodiscard]] QString emoji() const { return m_emoji; }
    [[nodiscard]] int replayCount() const { return m_replayCount; }
    // The playing animation; null when the emoji has none or its file failed to load.
    [[nodiscard]] VectorAnimationPlayer* player() const;
    [[nodiscard]] QSize sizeHint() const override;
    void replay();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void makePlayer();
    [[nodiscard]] QFont textFont() const;

    QString m_emoji;
    int m_size;
    std::optional<QString> m_assetPath;
    int m_replayCount = 0;
    QPointer<VectorAnimationPlayer> m_player;
};

}  // namespace kv::chat
