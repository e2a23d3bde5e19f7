/*
 * Loads a member's posts and rebuilds the cards from the answer. A load() during a running one
 * only sets m_again, and the running loop then makes another round. A card's removed signal leads
 * back to load(), so a deleted post goes by fetching the list anew.
 */
#include "profile/PostsFeed.h"

#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"
#include "profile/PostCard.h"
#include "profile/ProfileApi.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv::profile {

PostsFeed::PostsFeed(const ProfileContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("postsFeed"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_spinner = new core::Spinner(core::Spinner::kDefaultSize, this);
    m_spinner->hide();
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_empty = new QLabel(m_context.translator.tr("no_posts"), this);
    m_empty->setObjectName(QStringLiteral("no_posts"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    column->addWidget(m_empty);
    m_list = new QVBoxLayout;
    column->addLayout(m_list);
}

PostsFeed::~PostsFeed()
{
    *m_alive = false;
}

QList<PostCard*> PostsFeed::cards() const
{
    QList<PostCard*> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* card = qobject_cast<PostCard*>(m_list->itemAt(i)->widget()))
            out.append(card);
    return out;
}

QCoro::Task<> PostsFeed::load()
{
    if (m_loading) {
        m_again = true;
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    do {
        // Cleared before the wait, so that only requests made during this round cause another.
        m_again = false;
        m_loading = true;
        m_spinner->show();
        m_empty->hide();
        QList<QVariantMap> maps;
        bool failed = false;
        try {
            // The user id is read anew in each round, so a context set during a wait counts from
            // the next one.
            maps = co_await ProfileApi(api).getUserPosts(m_context.profileUserId);
        } catch (...) {
            failed = true;
        }
        if (!*alive)
            co_return;
        m_loading = false;
        m_spinner->hide();
        // A failure keeps the old cards unless another round is due; then they are cleared and the
        // loop asks again.
        if (failed && !m_again)
            co_return;  // an error only ends the loading
        // takeAt gives up the item, and a layout item does not own its widget, so both are deleted
        // here.
        while (QLayoutItem* item = m_list->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const QList<ProfilePost> posts = ProfilePost::listOf(maps);
        m_empty->setVisible(posts.isEmpty() && !failed);
        for (const ProfilePost& p : posts) {
            auto* card = new PostCard(m_context, p, this);
            connect(card, &PostCard::removed, this, [this] { core::spawn(load()); });
            m_list->addWidget(card);
        }
    } while (m_again);
}

}  // namespace kv::profile
