/*
 * Shows a member's stories one at a time on stacked pages: a spinner until load() has its answer,
 * then the empty page or the story page. The constructor only builds the pages, so the spinner
 * stays until a caller runs load(). showStory() sets text, caption, picture and video from
 * m_stories and m_index; next() and previous() move that index, driven by taps or by a video's
 * end. closeViewer() is final, as m_closed turns later navigation into no-ops. The coroutines copy
 * m_alive before waiting and check it before using the viewer again.
 */
#include "profile/stories/StoryViewer.h"

#include "core/async/Spawn.h"
#include "core/pictures/PictureView.h"
#include "core/ui/OverlaySheet.h"
#include "core/ui/Snackbar.h"
#include "core/ui/Spinner.h"
#include "profile/ConfirmSheet.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileContext.h"
#include "profile/ProfilePageBar.h"
#include "profile/stories/StoryApi.h"
#include "profile/stories/StoryVideo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

namespace {
constexpr int kBarsTop = 12;
constexpr int kBarHeight = 3;

QLabel* plainLabel(const QString& name, int pixelSize, bool bold, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Story texts are written by members, so markup in them must appear as typed; a QLabel would
    // otherwise detect and render rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white;"));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
}  // namespace

StoryViewer::StoryViewer(Services services, Params params, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_params(std::move(params))
{
    setObjectName(QStringLiteral("storyViewer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    const core::Translator& t = m_services.translator;
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    column->addWidget(m_pages);

    m_loadingPage = new QWidget(m_pages);
    auto* spin = new QVBoxLayout(m_loadingPage);
    spin->addWidget(new core::Spinner(core::Spinner::kDefaultSize, m_loadingPage), 0, Qt::AlignCenter);
    m_pages->addWidget(m_loadingPage);

    m_emptyPage = new QWidget(m_pages);
    m_emptyPage->setObjectName(QStringLiteral("noStoriesPage"));
    auto* empty = new QVBoxLayout(m_emptyPage);
    empty->setContentsMargins(0, 0, 0, 0);
    empty->addWidget(new ProfilePageBar(t.tr("view_story"), [this] { closeViewer(); }, m_emptyPage));
    auto* none = plainLabel(QStringLiteral("no_stories"), 16, false, m_emptyPage);
    none->setText(t.tr("no_stories"));
    empty->addWidget(none, 1);
    m_pages->addWidget(m_emptyPage);

    m_storyPage = new QWidget(m_pages);
    m_storyPage->setObjectName(QStringLiteral("storyPage"));
    m_storyPage->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* story = new QVBoxLayout(m_storyPage);
    // Leaves 12 + 3 + 40 = 55 pixels free at the top. The viewer paints the bars itself and child
    // widgets are drawn over that painting, so content placed higher would cover them.
    story->setContentsMargins(0, kBarsTop + kBarHeight + 40, 0, 0);
    m_media = new QWidget(m_storyPage);
    m_media->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* media = new QVBoxLayout(m_media);
    media->setContentsMargins(0, 0, 0, 0);
    m_text = plainLabel(QStringLiteral("storyText"), 22, true, m_media);
    media->addWidget(m_text);
    // Without a picture cache m_picture stays null, which is why showStory() tests it; a picture
    // story then shows its caption alone.
    if (m_services.pictures) {
        m_picture = new core::PictureView(*m_services.pictures, m_media);
        m_picture->setObjectName(QStringLiteral("storyPicture"));
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        media->addWidget(m_picture);
    }
    story->addWidget(m_media, 1);
    m_caption = plainLabel(QStringLiteral("storyCaption"), 18, false, m_storyPage);
    story->addWidget(m_caption);
    // For another member's stories the bar is never built and ownerBar() returns null.
    if (m_params.isOwn) {
        m_ownerBar = new QWidget(m_storyPage);
        m_ownerBar->setObjectName(QStringLiteral("ownerBar"));
        auto* bar = new QHBoxLayout(m_ownerBar);
        auto* viewers = new QPushButton(t.tr("story_viewers"), m_ownerBar);
        viewers->setObjectName(QStringLiteral("story_viewers"));
        auto* remove = new QPushButton(t.tr("delete"), m_ownerBar);
        remove->setObjectName(QStringLiteral("delete"));
        bar->addWidget(viewers);
        bar->addWidget(remove);
        connect(viewers, &QPushButton::clicked, this, [this] { core::spawn(showViewers()); });
        connect(remove, &QPushButton::clicked, this, [this] { core::spawn(deleteCurrent()); });
        story->addWidget(m_ownerBar);
    }
    m_pages->addWidget(m_storyPage);
    m_pages->setCurrentWidget(m_loadingPage);

    // A child of the viewer, not of a page, so it floats above the stack. It stays hidden until a
    // story is shown; the empty page has its own bar for closing.
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setStyleSheet(QStringLiteral("color: white;"));
    connect(m_close, &QToolButton::clicked, this, &StoryViewer::closeViewer);
    m_close->hide();
}

StoryViewer::~StoryViewer()
{
    *m_alive = false;
}

QWidget* StoryViewer::shownPage() const
{
    return m_pages->currentWidget();
}

std::pair<int, int> StoryViewer::bars() const
{
    // The minimum matters for an empty list: index 0 gives {0, 0}, not {1, 0}. With four stories,
    // index 0 gives {1, 4}.
    return {int(std::min<qsizetype>(m_index + 1, m_stories.size())), int(m_stories.size())};
}

QCoro::Task<> StoryViewer::load()
{
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    QList<QVariantMap> maps;
    try {
        maps = co_await StoryApi(api).getStories(m_params.userId, m_params.viewerName);
    } catch (...) {
        // No answer reads as no stories: the spinner must end.
    }
    // The viewer may have been destroyed during the request; only the local flag can be read
    // before this check passes.
    if (!*alive)
        co_return;
    m_stories = StoryItem::listOf(maps);
    m_index = 0;
    m_loading = false;
    showStory();
}

void StoryViewer::showStory()
{
    // Reached when the viewer was closed while load() was still waiting: the answer is stored but
    // nothing is shown.
    if (m_closed)
        return;
    if (m_stories.isEmpty()) {
        m_close->hide();
        m_pages->setCurrentWidget(m_emptyPage);
        update();
        return;
    }
    m_pages->setCurrentWidget(m_storyPage);
    m_close->show();
    m_close->raise();
    const StoryItem& s = m_stories[m_index];
    // This can run inside the old video's own done() signal, so the video is deleted later from
    // the event loop. Clearing the pointer at once keeps video() from returning the outgoing
    // widget.
    if (m_video) {
        m_video->deleteLater();
        m_video = nullptr;
    }
    // The address decides before the type does: a story marked as video but without an address is
    // shown as text. With an address, the text moves to the caption, which is hidden when empty.
    const bool textOnly = s.mediaUrl.isEmpty();
    m_text->setVisible(textOnly);
    m_text->setText(textOnly ? s.text : QString());
    m_caption->setVisible(!textOnly && !s.text.isEmpty());
    m_caption->setText(textOnly ? QString() : s.text);
    if (m_picture) {
        m_picture->setVisible(!textOnly && !s.video);
        m_picture->setUrl(!textOnly && !s.video ? s.mediaUrl : QString());
    }
    if (!textOnly && s.video) {
        m_video = new StoryVideo(s.mediaUrl, m_services.videoFiles, m_services.videoPlayers, m_media);
        m_media->layout()->addWidget(m_video);
        // The end of the last story's video closes the viewer through next(). A video that fails
        // sends no done(), so its error text stays until the user moves on.
        connect(m_video, &StoryVideo::done, this, &StoryViewer::next);
    }
    update();
}

void StoryViewer::next()
{
    if (m_closed || m_loading || m_stories.isEmpty())
        return;
    // With three stories, index 2 gives 2 + 1 >= 3 and closes; the index itself never passes the
    // last story.
    if (m_index + 1 >= m_stories.size()) {
        closeViewer();
        return;
    }
    ++m_index;
    showStory();
}

void StoryViewer::previous()
{
    if (m_closed || m_loading || m_index <= 0)
        return;
    --m_index;
    showStory();
}

void StoryViewer::closeViewer()
{
    if (m_closed)
        return;
    // Set before the callback, so a nested or repeated call returns above and the close service is
    // asked only once.
    m_closed = true;
    if (m_video) {
        m_video->deleteLater();
        m_video = nullptr;
    }
    if (m_services.close)
        m_services.close(this);
}

void StoryViewer::mousePressEvent(QMouseEvent* event)
{
    // QWidget's default handler ignores a press and lets it go to the parent. Accepting it here
    // makes the matching release, where the tap is handled, arrive at this widget.
    event->accept();
}

void StoryViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pages->currentWidget() != m_storyPage || event->button() != Qt::LeftButton)
        return;
    // Widget coordinates are the screen's own: the right half is on the right in every language.
    if (event->position().x() >= width() / 2.0)
        next();
    else
        previous();
}

void StoryViewer::resizeEvent(QResizeEvent*)
{
    // The size is refreshed first because the position depends on it: the right edge ends 12
    // pixels from the viewer's, and the top is at 12 + 3 + 8 = 23, just under the bars.
    m_close->adjustSize();
    m_close->move(width() - m_close->width() - 12, kBarsTop + kBarHeight + 8);
}

void StoryViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_pages->currentWidget() != m_storyPage)
        return;
    // The story page becomes current only after showStory() has found a story, so the index is
    // valid here and n below is at least 1.
    const StoryItem& s = m_stories[m_index];
    // The bars belong to the picture and text stories; a video shows its own time.
    if (s.video && !s.mediaUrl.isEmpty())
        return;
    const int n = int(m_stories.size());
    const qreal gap = 4;
    // Margins of 8 on both sides and n - 1 gaps are taken off before dividing. A width of 400 with
    // four stories gives (400 - 16 - 12) / 4 = 93, with bars starting at 8, 105, 202 and 299 and
    // the last ending at 392.
    const qreal w = (width() - 16 - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        const QRectF bar(8 + i * (w + gap), kBarsTop, w, kBarHeight);
        p.fillRect(bar, i <= m_index ? QColor(255, 255, 255, 230) : QColor(255, 255, 255, 80));
    }
}

QCoro::Task<> StoryViewer::showViewers()
{
    if (m_stories.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    // Copied before the wait, since m_index may move to another story while the request runs.
    const QString id = m_stories[m_index].id;
    QList<QVariantMap> maps;
    try {
        maps = co_await StoryApi(api).getStoryViewers(id);
    } catch (...) {
    }
    if (!*alive || m_closed)
        co_return;
    // Empty names are kept, so the count in the title includes viewers without a name. A failed
    // request leaves maps empty and shows the same sheet as a story nobody has seen.
    const QStringList names = StoryItem::viewerNames(maps);
    const core::Translator& t = m_services.translator;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("storyViewersSheet"));
    content->setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("👁️ ") + t.tr("story_viewers") + QStringLiteral(" (") +
                                 QString::number(names.size()) + QStringLiteral(")"),
                             content);
    title->setObjectName(QStringLiteral("viewersTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    if (names.isEmpty()) {
        auto* none = new QLabel(t.tr("no_viewers"), content);
        none->setObjectName(QStringLiteral("no_viewers"));
        column->addWidget(none);
    }
    for (const QString& name : names) {
        auto* line = new QLabel(QStringLiteral("👤 ") + name, content);
        line->setObjectName(QStringLiteral("viewerLine"));
        // Names come from other members and must not be read as markup.
        line->setTextFormat(Qt::PlainText);
        column->addWidget(line);
    }
    core::OverlaySheet::showOver(this, content, core::OverlaySheet::Placement::bottom);
}

QCoro::Task<> StoryViewer::deleteCurrent()
{
    if (m_stories.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_services.api;
    // Taken before the confirmation opens, so the story deleted is the one that was current when
    // the question was asked, whatever m_index is afterwards.
    const QString id = m_stories[m_index].id;
    const bool sure = co_await confirmDeletion(this, m_services.translator, QString());
    if (!*alive || !sure || m_closed)
        co_return;
    QJsonObject answer;
    bool failedCall = false;
    try {
        answer = co_await StoryApi(api).deleteStory(id);
    } catch (...) {
        // Keeps a call that threw apart from an answer that reports failure: only the latter has a
        // reason to pass on to the user.
        failedCall = true;
    }
    if (!*alive || m_closed)
        co_return;
    if (!failedCall && ProfileApi::succeeded(answer)) {
        // Success closes the whole viewer, even when other stories remain, so m_stories is never
        // edited in place.
        closeViewer();
        co_return;
    }
    failed(failedCall ? QString() : ProfileApi::reasonOf(answer));
}

void StoryViewer::failed(const QString& reason)
{
    if (window())
        core::Snackbar::show(*window(), actionFailedText(m_services.translator, reason));
}

}  // namespace kv::profile
