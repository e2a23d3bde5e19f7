#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QPushButton;

namespace kv::core {
class DiskImageCache;
class PictureView;
template <class T>
class Feed;
class RoyalFrameMap;
class Translator;
}  // namespace kv::core

namespace kv::profile {

// The top of a profile: the cover (or a starry sky without one), the framed avatar centred
// below its bottom edge, "change_cover" on my own, and the "view_story" badge with its turning
// ring while the member has a story.
class ProfileHeader final : public QWidget {
    Q_OBJECT
public:
    ProfileHeader(core::DiskImageCache* pictures, core::Feed<core::RoyalFrameMap>* frames, const core::Translator& t,
                  bool own, QWidget* parent = nullptr);

    void show(const QString& coverUrl, const QString& avatarUrl, const QString& frameSlug, bool hasStory);

    [[nodiscard]] bool hasCover() const { return !m_coverUrl.isEmpty(); }
    [[nodiscard]] QPushButton* storyBadge() const { return m_story; }
    [[nodiscard]] QPushButton* changeCoverButton() const { return m_changeCover; }
    [[nodiscard]] QWidget* avatar() const { return m_avatar; }
    [[nodiscard]] qreal ringTurn() const { return m_turn; }
    [[nodiscard]] bool ringTurning() const { return m_ring.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void coverTapped();
    void avatarTapped();
    void storyTapped();
    void changeCoverClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    void syncRing();
    [[nodiscard]] QRect coverRect() const;
    [[nodiscard]] QRect avatarRect() const;

    core::DiskImageCache* m_pictures;
    core::Feed<core::RoyalFrameMap>* m_frames;
    QString m_coverUrl;
    core::PictureView* m_cover = nullptr;
    QWidget* m_avatar = nullptr;
    QPushButton* m_changeCover = nullptr;
    QWidget* m_ornament = nullptr;
    QPushButton* m_story = nullptr;
    QVariantAnimation m_ring;
    qreal m_turn = 0;
    bool m_hasStory = false;
};

}  // namespace kv::profile
