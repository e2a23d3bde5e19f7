#pragma once

#include "profile/CommentsPanel.h"
#include "profile/ProfileContext.h"
#include "profile/ProfilePost.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kv::profile {

// One post: its text, its pictures as thumbnails, the heart and count, the comments button that
// opens the panel under it, and on my own profile the delete button (asked first).
class PostCard final : public QWidget {
    Q_OBJECT
public:
    PostCard(const ProfileContext& context, ProfilePost post, QWidget* parent = nullptr);
    ~PostCard() override;

    QCoro::Task<> like();
    QCoro::Task<> remove();
    void toggleComments();

    [[nodiscard]] const ProfilePost& post() const { return m_post; }
    [[nodiscard]] bool likedByMe() const { return m_post.likedByUser(m_context.myUserId); }
    [[nodiscard]] CommentsPanel* comments() const { return m_comments; }
    [[nodiscard]] QToolButton* heart() const { return m_heart; }
    [[nodiscard]] QLabel* likeCount() const { return m_count; }

Q_SIGNALS:
    void removed();

private:
    void showLikes();

    ProfileContext m_context;
    ProfilePost m_post;
    QVBoxLayout* m_column = nullptr;
    QToolButton* m_heart = nullptr;
    QLabel* m_count = nullptr;
    QPointer<CommentsPanel> m_comments;
    bool m_busy = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
