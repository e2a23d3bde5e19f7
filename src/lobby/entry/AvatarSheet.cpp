/*
 * Lets the user pick an avatar from a list fetched from the server and reports the choice through
 * a callback. Construction starts the first fetch at once, and the retry button starts another.
 * Fetches are numbered, so an answer overtaken by a later reload is ignored. The status view
 * switches between progress, error and the grid page.
 */
#include "lobby/entry/AvatarSheet.h"

#include "core/api/ApiClient.h"
#include "core/pictures/PictureView.h"
#include "core/async/Spawn.h"
#include "lobby/LobbyJson.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/entry/EntryApi.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::lobby {

namespace {
// The cells' style sheet uses a corner radius of 32px, half of this; change both together to keep
// the cells round.
constexpr int kCell = 64;
}

AvatarSheet::AvatarSheet(core::ApiClient& api, core::DiskImageCache& pictures, const core::Translator& t, Pick pick,
                         QWidget* parent)
    : QWidget(parent), m_api(api), m_pictures(pictures), m_t(t), m_pick(std::move(pick)),
      m_status(new LobbyStatusView(this)), m_gridPage(new QWidget), m_grid(new QGridLayout),
      m_none(new QPushButton(QStringLiteral("⊘  ") + t.tr("no_avatar")))
{
    setObjectName(QStringLiteral("avatarSheet"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    m_status->setMinimumHeight(220);
    column->addWidget(m_status);
    auto* page = new QVBoxLayout(m_gridPage);
    auto* title = new QLabel(t.tr("choose_avatar"), m_gridPage);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    page->addWidget(title);
    m_grid->setSpacing(12);
    page->addLayout(m_grid);
    m_none->setFlat(true);
    page->addWidget(m_none, 0, Qt::AlignHCenter);
    m_status->setContent(m_gridPage);
    // No value means no avatar.
    connect(m_none, &QPushButton::clicked, this, [this] { m_pick(std::nullopt); });
    connect(m_status, &LobbyStatusView::retryClicked, this, &AvatarSheet::reload);
    reload();
}

void AvatarSheet::reload()
{
    m_status->showLoading();
    core::spawn(fetch(++m_number));
}

QCoro::Task<> AvatarSheet::fetch(quint64 number)
{
    QPointer<AvatarSheet> self(this);
    core::ApiClient& api = m_api;
    std::optional<QJsonArray> list;
    QString error;
    try {
        // The temporary EntryApi lives until the whole co_await expression is done, so it outlasts
        // the wait.
        list = co_await EntryApi(api).avatars();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // The sheet may have been destroyed during the wait, so self is tested before a member is
    // read.
    if (!self || number != m_number)
        co_return;
    if (!list) {
        // The progress must not turn for ever: the error with a way to try again.
        qCInfo(lcLobby) << "[entry] avatar list failed (non-fatal):" << error;
        m_status->showError(m_t.tr("action_failed"), m_t.tr("retry"));
        co_return;
    }
    // Old cells go just when a new list has arrived. They are deleted later rather than at once,
    // since a reload may be started from the click of one of them, whose handler is then still
    // running.
    for (QPushButton* b : m_cells)
        b->deleteLater();
    m_cells.clear();
    for (qsizetype i = 0; i < list->size(); ++i) {
        const QJsonValue url = list->at(i).toObject().value(QLatin1String("url"));
        // An entry without a usable address still gets a cell, and clicking it reports no value,
        // just as the button below the grid does.
        const std::optional<QString> pick = url.isString() && !url.toString().isEmpty()
                                                ? std::optional<QString>(url.toString())
                                                : std::nullopt;
        auto* cell = new QPushButton(m_gridPage);
        cell->setFixedSize(kCell, kCell);
        cell->setFlat(true);
        cell->setStyleSheet(QStringLiteral("background: #E0E0E0; border-radius: 32px;"));
        auto* picture = new core::PictureView(m_pictures, cell);
        picture->setCircular(true);
        picture->setGeometry(0, 0, kCell, kCell);
        // The picture covers the whole cell and would otherwise take the clicks meant for the
        // button.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (pick)
            picture->setUrl(*pick);
        cell->setProperty("avatarUrl", pick.value_or(QString()));
        // Filled row by row, four to a row: entry 5 goes to row 1, column 1.
        m_grid->addWidget(cell, int(i / 4), int(i % 4));
        m_cells.push_back(cell);
        // pick is captured by value because the list is gone by the time of the click.
        connect(cell, &QPushButton::clicked, this, [this, pick] { m_pick(pick); });
    }
    m_status->showContent();
}

}  // namespace kv::lobby
