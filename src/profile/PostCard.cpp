/*
 * Shows one post with its text, thumbnails and action row, and carries out likes, deletion and the
 * opening of comments. The card keeps its own copy of the post, and like() updates that copy from
 * the server's answer before showLikes() redraws the heart and count. As like() and remove() wait
 * on the server, they hold a copy of m_alive and check it before using the card again. Deletion
 * ends in the removed signal; the card does not take itself away.
 */
#include "profile/PostCard.h"

#include "core/async/Spawn.h"
#include "core/pictures/PictureView.h"
#include "profile/CommentsPanel.h"
#include "profile/ConfirmSheet.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileLook.h"
#include "profile/ProfileRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

using L = ProfileLook;

PostCard::PostCard(const ProfileContext& context, ProfilePost post, QWidget* parent)
    : QWidget(parent), m_context(context), m_post(std::move(post))
{
    setObjectName(QStringLiteral("post_") + m_post.id);
    const core::Translator& t = m_context.translator;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(8, 8, 8, 8);
    if (!m_post.text.isEmpty()) {
        auto* text = new QLabel(m_post.text, this);
        text->setObjectName(QStringLiteral("postText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        m_column->addWidget(text);
    }
    if (!m_post.imageUrls.isEmpty()) {
        auto* pictures = new QHBoxLayout;
        for (const QString& url : m_post.imageUrls) {
            auto* thumb = new QToolButton(this);
            thumb->setObjectName(QStringLiteral("postPicture"));
            thumb->setFixedSize(L::kPostThumb, L::kPostThumb);
            // Without a picture cache the thumbnail stays blank but can still be clicked.
            if (m_context.pictures) {
                auto* view = new core::PictureView(*m_context.pictures, thumb);
                view->setAttribute(Qt::WA_TransparentForMouseEvents);
                // setFixedSize has already resized the button, so rect() is the full thumbnail
                // before any layout has run.
                view->setGeometry(thumb->rect());
                view->setUrl(url);
            }
            // url is copied into the handler because the loop's reference ends with the loop.
            connect(thumb, &QToolButton::clicked, this, [this, url] {
                if (m_context.openPicture)
                    m_context.openPicture(url);
            });
            pictures->addWidget(thumb);
        }
        pictures->addStretch(1);
        m_column->addLayout(pictures);
    }
    auto* actions = new QHBoxLayout;
    m_heart = new QToolButton(this);
    m_heart->setObjectName(QStringLiteral("like"));
    m_heart->setAutoRaise(true);
    m_heart->setEnabled(m_context.viewerCanComment);
    connect(m_heart, &QToolButton::clicked, this, [this] { core::spawn(like()); });
    actions->addWidget(m_heart);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("likeCount"));
    actions->addWidget(m_count);
    auto* comments = new QToolButton(this);
    comments->setObjectName(QStringLiteral("comments"));
    comments->setText(QStringLiteral("💬"));
    comments->setAutoRaise(true);
    connect(comments, &QToolButton::clicked, this, &PostCard::toggleComments);
    actions->addWidget(comments);
    actions->addStretch(1);
    if (m_context.ownProfile) {
        auto* del = new QToolButton(this);
        del->setObjectName(QStringLiteral("deletePost"));
        del->setText(t.tr("delete"));
        del->setAutoRaise(true);
        connect(del, &QToolButton::clicked, this, [this] { core::spawn(remove()); });
        actions->addWidget(del);
    }
    m_column->addLayout(actions);
    showLikes();
}

// Tells coroutines that are still waiting not to touch the card; they keep the flag itself alive.
PostCard::~PostCard()
{
    *m_alive = false;
}

void PostCard::showLikes()
{
    const bool mine = likedByMe();
    // The filled heart needs both a like and the right to comment; otherwise it is hollow and
    // grey.
    m_heart->setText(mine && m_context.viewerCanComment ? QStringLiteral("♥") : QStringLiteral("♡"));
    const QColor colour = m_context.viewerCanComment && mine ? QColor(L::kHeart) : QColor(L::kGrey);
    m_heart->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_count->setText(QString::number(m_post.likes));
}

// Nothing changes on screen until the server has answered, so a failed like needs no undoing.
// m_busy drops further clicks during the wait; it is cleared before the answer is judged, so a
// failure does not block the next try.
QCoro::Task<> PostCard::like()
{
    if (!m_context.viewerCanComment || m_busy)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    m_busy = true;
    QJsonObject answer;
    try {
        answer = co_await ProfileApi(api).likePost(m_post.id);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    m_busy = false;
    if (!ProfileApi::succeeded(answer))
        co_return;
    const QJsonValue liked = answer.value(QLatin1String("liked"));
    // The id is removed before it may be added, so it appears at most once however often the
    // answer says true. Without a boolean "liked", or without a known user id, the list stays as
    // it is.
    if (liked.isBool() && !m_context.myUserId.isEmpty()) {
        m_post.likedBy.removeAll(m_context.myUserId);
        if (liked.toBool())
            m_post.likedBy.append(m_context.myUserId);
    }
    // An answer without "likes" leaves the shown count alone; the count is not worked out from
    // likedBy.
    if (answer.contains(QLatin1String("likes")))
        m_post.likes = wholeNumber(answer.value(QLatin1String("likes")).toVariant(), m_post.likes);
    showLikes();
}

QCoro::Task<> PostCard::remove()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    const bool sure = co_await confirmDeletion(this, m_context.translator, QString());
    if (!*alive || !sure)
        co_return;
    auto call = ProfileApi(api).deletePost(m_post.id);
    const bool done = co_await runChange(m_context, std::move(call));
    if (!*alive)
        co_return;
    if (!done)
        co_return;
    // Emitted last, so nothing here uses the card after a receiver has reacted to its removal.
    Q_EMIT removed();
}

void PostCard::toggleComments()
{
    // Closing discards the panel, along with any unsent text, and the null pointer makes the next
    // click build a new one that loads the comments afresh.
    if (m_comments) {
        m_comments->deleteLater();
        m_comments = nullptr;
        return;
    }
    m_comments = new CommentsPanel(m_context, m_post.id, this);
    m_column->addWidget(m_comments);
    // The panel may be closed while this load is still running; its own alive flag then stops the
    // load from touching it.
    core::spawn(m_comments->load());
}

}  // namespace kv::profile
