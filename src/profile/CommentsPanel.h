#pragma once

#include "profile/PostComment.h"
#include "profile/ProfileContext.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kv::profile {

// The comments under one post: top-level comments each with its replies (indented), "reply"
// and "delete" where allowed, and the field to write one (or why the viewer may not).
class CommentsPanel final : public QWidget {
    Q_OBJECT
public:
    CommentsPanel(const ProfileContext& context, QString postId, QWidget* parent = nullptr);
    ~CommentsPanel() override;

    QCoro::Task<> load();
    QCoro::Task<> send();
    QCoro::Task<> remove(QString commentId);
    void replyTo(const QString& commentId, const QString& authorName);
    void cancelReply();

    [[nodiscard]] const QList<ShownComment>& shown() const { return m_shown; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& replyingTo() const { return m_replyTo; }

private:
    void rebuild();

    ProfileContext m_context;
    QString m_postId;
    QList<ShownComment> m_shown;
    std::optional<QString> m_replyTo;
    bool m_loading = false;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_replying = nullptr;
    QLabel* m_replyingLabel = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_send = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kv::profile
