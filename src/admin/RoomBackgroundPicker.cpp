/*
 * Fetches the catalogue as soon as the page is built, with a spinner, a hidden error label and a
 * hidden grid sharing the column until the answer decides which one shows. A tile's click goes to
 * save(), which records the value in m_saving and m_pending and hands over to
 * SettingsPage::save(); sendSave() is the override that makes the request. m_saving blocks a
 * second save and is reset when the request settles, while m_pending stays as the page's result.
 * Both coroutines check that the page still exists and has not ended before touching it.
 */
#include "admin/RoomBackgroundPicker.h"

#include "admin/BackgroundTile.h"
#include "admin/RoomSettingsApi.h"
#include "core/async/Spawn.h"
#include "core/ui/Spinner.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kv::admin {

RoomBackgroundPicker::RoomBackgroundPicker(QWidget& window, core::ApiClient& api, QString roomId, QString current,
                                           core::DiskImageCache* pictures, core::AppLang language)
    : SettingsPage(window, api, std::move(roomId), language), m_current(std::move(current)), m_pictures(pictures)
{
    setTitleKey("background_title");
    m_spinner = new core::Spinner;
    m_spinner->setObjectName(QStringLiteral("backgroundsLoading"));
    column()->addStretch(1);
    column()->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("backgroundsError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->hide();
    column()->addWidget(m_error);
    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("backgroundsGrid"));
    m_grid->hide();
    column()->addWidget(m_grid);
    column()->addStretch(1);
    core::spawn(loadCatalogue(api));
}

QCoro::Task<> RoomBackgroundPicker::loadCatalogue(core::ApiClient& api)
{
    // What is needed after the await is taken now: the room id moves into the request, and the
    // translator is a copy, so the error text can be built from the coroutine's own frame.
    QPointer<RoomBackgroundPicker> self(this);
    QString roomId = this->roomId();
    const core::Translator t = translator();
    std::optional<QList<BackgroundRow>> rows;
    QString error;
    try {
        rows = co_await RoomSettingsApi(api).backgrounds(std::move(roomId));
    } catch (...) {
        error = core::currentExceptionText();
    }
    if (!self || self->ended())
        co_return;
    if (rows)
        self->showRows(*rows);
    else
        self->showError(t.tr("action_failed") + QStringLiteral(": ") + error);
    // Sent after success and failure alike, but not for a page that is gone or has ended.
    Q_EMIT self->catalogueSettled();
}

void RoomBackgroundPicker::showError(const QString& text)
{
    m_catalogue = Catalogue::failed;
    m_spinner->hide();
    m_spinner->setRunning(false);
    m_error->setText(text);
    m_error->show();
}

void RoomBackgroundPicker::showRows(const QList<BackgroundRow>& rows)
{
    m_catalogue = Catalogue::loaded;
    m_spinner->hide();
    m_spinner->setRunning(false);
    // Meant to run once per page: Qt refuses a second layout on m_grid while the first is
    // installed.
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);
    auto add = [this, grid](BackgroundTile* tile) {
        // Taken before the append, so the index serves as both name suffix and grid position: tile
        // 3 lands in row 1, column 1.
        const int at = int(m_tiles.size());
        tile->setObjectName(QStringLiteral("backgroundTile_%1").arg(at));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { save(tile->value()); });
        grid->addWidget(tile, at / 2, at % 2);
        m_tiles.append(tile);
    };
    const QString none = QStringLiteral("none");
    add(new BackgroundTile(none, translator().tr("background_none"), QString(), m_pictures, m_current == none));
    for (const BackgroundRow& row : rows)
        add(new BackgroundTile(row.url, row.name, row.url, m_pictures, m_current == row.url));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    m_grid->show();
}

void RoomBackgroundPicker::save(const QString& value)
{
    if (m_saving || ended())
        return;
    markSaving(value);
    // Set before the base class takes over, because sendSave() reads it and savedResult() returns
    // it.
    m_pending = value;
    SettingsPage::save();
}

void RoomBackgroundPicker::markSaving(const QString& value)
{
    m_saving = value;
    for (BackgroundTile* t : m_tiles)
        t->setSaving(t->value() == value);
    update();
}

void RoomBackgroundPicker::clearSaving()
{
    m_saving.reset();
    for (BackgroundTile* t : m_tiles)
        t->setSaving(false);
    update();
}

QCoro::Task<QJsonObject> RoomBackgroundPicker::sendSave(core::ApiClient& api)
{
    QPointer<RoomBackgroundPicker> self(this);
    QString roomId = this->roomId();
    QString value = m_pending;
    QJsonObject answer;
    try {
        answer = co_await RoomSettingsApi(api).setBackground(std::move(roomId), std::move(value));
    } catch (...) {
        if (self && !self->ended())
            self->clearSaving();
        // The error travels on to the caller after the tiles are reset, so m_saving no longer
        // blocks a retry.
        throw;
    }
    // Clears before the outcome shows: on success the page closes anyway.
    if (self && !self->ended())
        self->clearSaving();
    co_return answer;
}

}  // namespace kv::admin
