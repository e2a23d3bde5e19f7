/*
 * Shows an album as a grid of square tiles and, on the user's own profile, adds and deletes
 * pictures. The constructor only builds the empty page; load() must be called to fetch the list,
 * which rebuild() then turns into tiles. add() and remove() send a change and, if it succeeds,
 * emit changed() and load again, so the grid follows the server's list instead of being edited
 * locally. The coroutines share m_alive with the destructor, because the widget can be gone by the
 * time an awaited call returns.
 */
#include "profile/AlbumScreen.h"

#include "core/async/Spawn.h"
#include "core/pictures/PictureView.h"
#include "core/ui/Spinner.h"
#include "profile/ConfirmSheet.h"
#include "profile/DataUrlImage.h"
#include "profile/ProfileApi.h"
#include "profile/ProfileLook.h"
#include "profile/ProfilePageBar.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::profile {

using L = ProfileLook;

namespace {
// Both names link rebuild(), which puts them on a tile and its timer, with eventFilter(), which
// looks them up.
const char* const kPictureId = "pictureId";
const char* const kPressTimer = "pressTimer";
}  // namespace

AlbumScreen::AlbumScreen(const ProfileContext& context, ImageFileChooser chooser, std::function<void()> onBack,
                         QWidget* parent)
    : QWidget(parent), m_context(context), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("albumScreen"));
    const core::Translator& t = m_context.translator;
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new ProfilePageBar(t.tr("album"), std::move(onBack), this);
    // On another member's album m_add stays null, so code that uses it has to check first.
    if (m_context.ownProfile) {
        m_add = new QPushButton(QStringLiteral("+"), bar);
        m_add->setObjectName(QStringLiteral("addAlbumPicture"));
        bar->addAction(m_add);
        connect(m_add, &QPushButton::clicked, this, [this] { core::spawn(add()); });
    }
    column->addWidget(bar);
    m_spinner = new core::Spinner(core::Spinner::kDefaultSize, this);
    m_spinner->hide();
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_empty = new QLabel(t.tr("no_posts"), this);
    m_empty->setObjectName(QStringLiteral("no_posts"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    column->addWidget(m_empty);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_grid = new QWidget(scroll);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setSpacing(L::kAlbumSpacing);
    m_gridLayout->setContentsMargins(L::kAlbumSpacing, L::kAlbumSpacing, L::kAlbumSpacing, L::kAlbumSpacing);
    scroll->setWidget(m_grid);
    column->addWidget(scroll, 1);
}

AlbumScreen::~AlbumScreen()
{
    *m_alive = false;
}

QList<QWidget*> AlbumScreen::tiles() const
{
    // rebuild() adds nothing but tiles to the layout, in picture order, so index i here matches
    // m_pictures[i].
    QList<QWidget*> out;
    for (int i = 0; i < m_gridLayout->count(); ++i)
        out.append(m_gridLayout->itemAt(i)->widget());
    return out;
}

void AlbumScreen::setLoading(bool loading)
{
    // The flag also turns away add() and remove() calls that arrive while a request runs.
    m_loading = loading;
    m_spinner->setVisible(loading);
    if (m_add)
        m_add->setEnabled(!loading);
}

QCoro::Task<> AlbumScreen::load()
{
    // The local copy keeps the flag readable after the widget is destroyed. It must be taken
    // before the first co_await and tested after it, before any member is touched.
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    setLoading(true);
    QList<QVariantMap> maps;
    // A failed fetch leaves maps empty, so what follows draws an empty grid with the "no_posts"
    // label.
    try {
        maps = co_await ProfileApi(api).getAlbum(m_context.profileUserId);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    setLoading(false);
    m_pictures = AlbumPicture::listOf(maps);
    rebuild();
}

void AlbumScreen::rebuild()
{
    // takeAt() hands over only the layout item, so the tile is deleted separately; its picture
    // view and press timer go with it as children.
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_empty->setVisible(m_pictures.isEmpty());
    // The columns have one more gap than their number, counting both edges. With 3 columns, a
    // spacing of 4 and a width of 400, a side is (400 - 16) / 3 = 128. The floor of 40 keeps tiles
    // usable when the widget is very narrow.
    const int side = std::max(40, (width() - (L::kAlbumColumns + 1) * L::kAlbumSpacing) / L::kAlbumColumns);
    for (int i = 0; i < m_pictures.size(); ++i) {
        const AlbumPicture& p = m_pictures[i];
        auto* tile = new QToolButton(m_grid);
        tile->setObjectName(QStringLiteral("albumPicture"));
        tile->setProperty(kPictureId, p.id);
        tile->setFixedSize(side, side);
        if (m_context.pictures) {
            auto* view = new core::PictureView(*m_context.pictures, tile);
            // The view covers the whole tile; without this it would be the target of the presses
            // meant for the button and its event filter.
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            view->setGeometry(tile->rect());
            view->setUrl(p.url);
        }
        connect(tile, &QToolButton::clicked, this, [this, url = p.url, tile] {
            // A press long enough to delete is not also a tap.
            if (tile->property("longPressed").toBool()) {
                // The mark is used up by one click, so the next tap opens the picture again.
                tile->setProperty("longPressed", false);
                return;
            }
            if (m_context.openPicture)
                m_context.openPicture(url);
        });
        // Without the filter and the timer, tiles of another member's album offer no way to
        // delete.
        if (m_context.ownProfile) {
            tile->installEventFilter(this);
            auto* timer = new QTimer(tile);
            timer->setObjectName(QLatin1String(kPressTimer));
            timer->setSingleShot(true);
            timer->setInterval(L::kLongPressMs);
            // Fires while the button is still held down. The mark is set first, so that the click
            // sent on release is swallowed.
            connect(timer, &QTimer::timeout, this, [this, tile, id = p.id] {
                tile->setProperty("longPressed", true);
                core::spawn(remove(id));
            });
        }
        // With three columns, picture 4 lands in row 1, column 1.
        m_gridLayout->addWidget(tile, i / L::kAlbumColumns, i % L::kAlbumColumns);
    }
}

bool AlbumScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* tile = qobject_cast<QToolButton*>(watched);
    if (!tile)
        return false;
    auto* timer = tile->findChild<QTimer*>(QLatin1String(kPressTimer));
    // Press and release are only observed and passed on, since the button needs them to produce
    // its click. The context menu event is consumed, as it goes straight to the deletion.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (timer && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            timer->start();
        break;
    case QEvent::MouseButtonRelease:
        // A release before the interval ends cancels the deletion; after the timer has fired, this
        // does nothing.
        if (timer)
            timer->stop();
        break;
    case QEvent::ContextMenu:
        core::spawn(remove(tile->property(kPictureId).toString()));
        return true;
    default:
        break;
    }
    return false;
}

void AlbumScreen::resizeEvent(QResizeEvent*)
{
    // Tiles have a fixed size, so a new width means making them again from m_pictures, with no new
    // fetch.
    if (!m_pictures.isEmpty())
        rebuild();
}

QCoro::Task<> AlbumScreen::add()
{
    if (m_loading)
        co_return;
    std::optional<QString> image = pickImageAsDataUrl(this, m_chooser, m_context.translator,
                                                      DataUrlImage::kProfileWidth, DataUrlImage::kProfileQuality);
    // Without an image nothing was sent, so the page stays as it was.
    if (!image)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    setLoading(true);
    auto call = ProfileApi(api).addAlbumImage(*image);
    const bool done = co_await runChange(m_context, std::move(call));
    if (!*alive)
        co_return;
    setLoading(false);
    // After a failed change the present grid stays and changed() is not emitted.
    if (!done)
        co_return;
    Q_EMIT changed();
    co_await load();
}

QCoro::Task<> AlbumScreen::remove(QString pictureId)
{
    if (m_loading || pictureId.isEmpty())
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    core::ApiClient& api = m_context.api;
    // The question is awaited before loading starts, so the spinner is not shown while the user
    // decides.
    const bool sure = co_await confirmDeletion(this, m_context.translator, QString());
    if (!*alive || !sure)
        co_return;
    setLoading(true);
    auto call = ProfileApi(api).deleteAlbumImage(pictureId);
    const bool done = co_await runChange(m_context, std::move(call));
    if (!*alive)
        co_return;
    setLoading(false);
    if (!done)
        co_return;
    // Listeners hear of the deletion before the list is fetched again; load() then turns the
    // spinner back on by itself.
    Q_EMIT changed();
    co_await load();
}

}  // namespace kv::profile
