/*
 * Draws a post's comments and, for viewers who may write, a reply banner with an entry field.
 * load() fetches the comments, threads them into m_shown and has rebuild() recreate the rows.
 * send() and remove() never edit the list themselves: after the server accepts a change they call
 * load() again. Each of these coroutines keeps a copy of m_alive and checks it after waiting for
 * the server or the user, because the panel may be destroyed meanwhile.
 */
#include "profile/CommentsPanel.h"

#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"
#include "profile/ConfirmSheet.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

CommentsPanel::CommentsPanel(const ProfileContext& context, QString postId, QWidget* parent)
    : QWidget(parent), m_context(context), m_postId(std::move(postId))
{
    setObjectName(QStringLiteral("commentsPanel"));
    const core::Translator& t = m_context.translator;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    m_list = new QVBoxLayout;
    column->addLayout(m_list);
    // A viewer who may not comment gets only the list and this notice. The early return leaves
    // m_field, m_send and the reply banner null, which is why replyTo, cancelReply and send test
    // m_field first.
    if (!m_context.viewerCanComment) {
        auto* blocked = new QLabel(t.tr("comment_guests_blocked"), this);
        blocked->setObjectName(QStringLiteral("comment_guests_blocked"));
        blocked->setTextFormat(Qt::PlainText);
        column->addWidget(blocked);
        return;
    }
    m_replying = new QWidget(this);
    m_replying->setObjectName(QStringLiteral("replying"));
    auto* replyRow = new QHBoxLayout(m_replying);
    replyRow->setContentsMargins(0, 0, 0, 0);
    m_replyingLabel = new QLabel(m_replying);
    m_replyingLabel->setTextFormat(Qt::PlainText);
    replyRow->addWidget(m_replyingLabel, 1);
    auto* cancel = new QToolButton(m_replying);
    cancel->setObjectName(QStringLiteral("cancelReply"));
    cancel->setText(QStringLiteral("✕"));
    connect(cancel, &QToolButton::clicked, this, &CommentsPanel::cancelReply);
    replyRow->addWidget(cancel);
    m_replying->hide();
    column->addWidget(m_replying);
    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("commentField"));
    m_field->setPlaceholderText(t.tr("write_comment"));
    m_field->setMaxLength(ProfileLook::kBioLimit);
    row->addWidget(m_field, 1);
    m_send = new QPushButton(QStringLiteral("➤"), this);
    m_send->setObjectName(QStringLiteral("sendComment"));
    row->addWidget(m_send);
    column->addLayout(row);
    // The button and the Return key start the same coroutine; send() itself turns away a second
    // start while one is running.
    connect(m_send, &QPushButton::clicked, this, [this] { core::spawn(send()); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { core::spawn(send()); });
}

// Waiting coroutines share ownership of the flag, so it outlives the panel and they can still read
// false from it before touching any member.
CommentsPanel::~CommentsPanel()
{
    *m_alive = false;
}

QCoro::Task<> CommentsPanel::load()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    m_loading = true;
    QList<QVariantMap> maps;
    try {
        // An exception is swallowed and leaves maps empty, so the panel then shows an empty list
        // and m_loading still ends.
        maps = co_await ProfileApi(api).getComments(m_postId);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    m_loading = false;
    m_shown = threadComments(PostComment::listOf(maps));
    rebuild();
}

void CommentsPanel::rebuild()
{
    // The rows are children of the panel, not of the layout, so taking an item out does not remove
    // its widget; it has to be deleted too.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const core::Translator& t = m_context.translator;
    for (const ShownComment& s : m_shown) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("comment_") + s.comment.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(s.reply ? ProfileLook::kReplyIndent : 0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        if (!s.comment.authorName.isEmpty()) {
            auto* author = new QLabel(s.comment.authorName, row);
            author->setObjectName(QStringLiteral("commentAuthor"));
            author->setTextFormat(Qt::PlainText);
            QFont f = author->font();
            f.setBold(true);
            author->setFont(f);
            texts->addWidget(author);
        }
        auto* text = new QLabel(s.comment.text, row);
        text->setObjectName(QStringLiteral("commentText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        texts->addWidget(text);
        line->addLayout(texts, 1);
        // Only top-level comments offer "reply", so this panel never starts a reply to a reply.
        if (!s.reply && m_context.viewerCanComment) {
            auto* reply = new QToolButton(row);
            reply->setObjectName(QStringLiteral("reply"));
            reply->setText(t.tr("reply"));
            // The id and name are captured as copies, since s refers into m_shown, which the next
            // load replaces.
            connect(reply, &QToolButton::clicked, this,
                    [this, id = s.comment.id, name = s.comment.authorName] { replyTo(id, name); });
            line->addWidget(reply);
        }
        // The profile's owner may delete any comment, others just their own; viewerCanComment
        // plays no part here.
        if (s.comment.isMine || m_context.ownProfile) {
            auto* del = new QToolButton(row);
            del->setObjectName(QStringLiteral("delete"));
            del->setText(t.tr("delete"));
            connect(del, &QToolButton::clicked, this, [this, id = s.comment.id] { core::spawn(remove(id)); });
            line->addWidget(del);
        }
        m_list->addWidget(row);
    }
}

// Only marks the target; nothing is sent until send() reads m_replyTo. Calling it again for
// another comment replaces the target.
void CommentsPanel::replyTo(const QString& commentId, const QString& authorName)
{
    if (!m_field)
        return;
    m_replyTo = commentId;
    // The space belongs to the name, so a comment without an author name leaves no trailing blank
    // on the label.
    const QString who = authorName.isEmpty() ? QString() : QStringLiteral(" ") + authorName;
    m_replyingLabel->setText(m_context.translator.tr("replying") + who);
    m_replying->show();
    m_field->setPlaceholderText(m_context.translator.tr("write_reply"));
    m_field->setFocus();
}

// Typed text stays in the field, so sending it after this makes it a top-level comment.
void CommentsPanel::cancelReply()
{
    if (!m_field)
        return;
    m_replyTo.reset();
    m_replying->hide();
    m_field->setPlaceholderText(m_context.translator.tr("write_comment"));
}

QCoro::Task<> CommentsPanel::send()
{
    // The disabled button doubles as the busy mark. Return in the field does not go through the
    // button, so it needs this test to avoid posting the same text twice.
    if (!m_field || !m_send->isEnabled())
        co_return;
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    m_send->setEnabled(false);
    // Copied before the wait, so choosing or cancelling a reply meanwhile does not change where
    // this comment goes.
    std::optional<QString> parent = m_replyTo;
    bool ok = false;
    try {
        const QJsonObject answer = co_await ProfileApi(api).addComment(m_postId, text, std::move(parent));
        ok = ProfileApi::succeeded(answer);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    // Enabled again on success and failure alike. After a failure the text and the reply target
    // are kept, so the user can simply send again; an exception counts as a failure because ok is
    // still false.
    m_send->setEnabled(true);
    if (!ok) {
        if (m_context.snack)
            m_context.snack(m_context.translator.tr("comment_not_allowed"));
        co_return;
    }
    m_field->clear();
    cancelReply();
    co_await load();
}

// Asks first and calls the server only after a yes. The panel can go away during either wait, so
// the flag is checked after both.
QCoro::Task<> CommentsPanel::remove(QString commentId)
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    const bool sure = co_await confirmDeletion(this, m_context.translator, QString());
    if (!*alive || !sure)
        co_return;
    auto call = ProfileApi(api).deleteComment(commentId);
    const bool done = co_await runChange(m_context, std::move(call));
    if (!*alive)
        co_return;
    if (!done)
        co_return;
    co_await load();
}

}  // namespace kv::profile
