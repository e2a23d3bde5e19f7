#pragma once

#include "profile/ProfileContext.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace kv::core {
class Spinner;
}

namespace kv::profile {

class PostCard;

// A member's posts: a spinner while loading, the cards, or "no_posts".
class PostsFeed final : public QWidget {
    Q_OBJECT
public:
    PostsFeed(const ProfileContext& context, QWidget* parent = nullptr);
    ~PostsFeed() override;

    // Another load while one runs starts again when that one ends.
    QCoro::Task<> load();
    void setContext(const ProfileContext& context) { m_context = context; }

    [[nodiscard]] QList<PostCard*> cards() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }

private:
    ProfileContext m_context;
    QVBoxLayout* m_list = nullptr;
    core::Spinner* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    bool m_loading = false;
    bool m_again = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
