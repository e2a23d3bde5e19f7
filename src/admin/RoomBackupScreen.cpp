/*
 * Shows a full-window page that loads the state of the room's backup and runs actions on it.
 * open() builds the page and starts runLoad(), whose answer fills m_info; rebuild() then redraws
 * the card, the button texts and what is visible or enabled from m_info, m_loading and m_busy, so
 * code that changes one of these calls it afterwards. The start methods lead to runAction(),
 * directly or through confirmThen(), and a successful action reads the backup again. Both
 * coroutines may resume after the page is closed, so they check the QPointer and m_leaving after
 * an await before touching members.
 */
#include "admin/RoomBackupScreen.h"

#include "admin/RoomBackupApi.h"
#include "admin/StaffPageChrome.h"
#include "admin/StaffConfirm.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Snackbar.h"
#include "core/ui/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::admin {

RoomBackupScreen::RoomBackupScreen(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language)
    : core::ModalOverlay(&window), m_api(api), m_roomId(std::move(roomId)), m_language(language), m_t(language)
{
    setObjectName(QStringLiteral("roomBackupScreen"));
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    const StaffPageChrome chrome = StaffPageChrome::build(*this, m_t.tr("room_backup_title"), [this] { leave(); });
    QWidget* panel = chrome.panel;
    setModalCard(panel);
    m_title = chrome.title;
    m_title->setObjectName(QStringLiteral("roomBackupTitle"));
    QVBoxLayout* col = chrome.column;

    m_loadingView = new core::Spinner(core::Spinner::kDefaultSize, panel);
    m_loadingView->setObjectName(QStringLiteral("roomBackupSpinner"));
    col->addWidget(m_loadingView, 1, Qt::AlignCenter);

    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = scroll;
    auto* inner = new QWidget(scroll);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    auto* intro = new QLabel(m_t.tr("room_backup_intro"), inner);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    body->addWidget(intro);
    m_cardBox = new QWidget(inner);
    m_cardBox->setObjectName(QStringLiteral("roomBackupCard"));
    m_cardBox->setStyleSheet(
        QStringLiteral("#roomBackupCard{border:1px solid rgba(0,0,0,30);border-radius:12px;}"));
    m_card = new QVBoxLayout(m_cardBox);
    m_card->setContentsMargins(14, 14, 14, 14);
    body->addWidget(m_cardBox);

    m_main = new QPushButton(inner);
    m_main->setObjectName(QStringLiteral("roomBackupMain"));
    m_spinner = new core::Spinner(18, m_main);
    m_spinner->setObjectName(QStringLiteral("roomBackupMainSpinner"));
    // Placed by hand on the button, outside any layout; rebuild() starts the busy label with
    // blanks in place of the icon.
    m_spinner->move(10, 8);
    m_spinner->hide();
    connect(m_main, &QPushButton::clicked, this, &RoomBackupScreen::startCreate);
    m_restore = new QPushButton(QStringLiteral("♻  ") + m_t.tr("room_backup_restore"), inner);
    m_restore->setObjectName(QStringLiteral("roomBackupRestore"));
    m_restore->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:8px;}"
                                            "QPushButton:disabled{background:#D1D5DB;}")
                                 .arg(staff_colors::kOrange.name()));
    connect(m_restore, &QPushButton::clicked, this, &RoomBackupScreen::startRestore);
    m_delete = new QPushButton(QStringLiteral("🗑  ") + m_t.tr("room_backup_delete"), inner);
    m_delete->setObjectName(QStringLiteral("roomBackupDelete"));
    m_delete->setStyleSheet(QStringLiteral("QPushButton{color:%1;padding:8px;}").arg(staff_colors::kRed.name()));
    connect(m_delete, &QPushButton::clicked, this, &RoomBackupScreen::startDelete);
    body->addWidget(m_main);
    body->addWidget(m_restore);
    body->addWidget(m_delete);
    body->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);

    setGeometry(window.rect());
    // No layout manages the page inside the window, so eventFilter() watches the window's resizes
    // to keep covering it.
    window.installEventFilter(this);
    // m_loading starts true, so this first pass shows the spinner and hides the content; the
    // buttons get their texts and visibility here too.
    rebuild();
}

RoomBackupScreen::~RoomBackupScreen() = default;

// The window is the parent and owns the page, and leave() also deletes it, so the returned pointer
// does not stay valid past either.
RoomBackupScreen* RoomBackupScreen::open(QWidget& window, core::ApiClient& api, QString roomId,
                                         core::AppLang language)
{
    auto* page = new RoomBackupScreen(window, api, std::move(roomId), language);
    page->show();
    page->raise();
    page->load();
    return page;
}

void RoomBackupScreen::leave()
{
    if (m_leaving)
        return;
    // Deletion waits for the event loop, so a coroutine can still resume on a live object in
    // between; the flag makes it stop there, and makes a second call do nothing.
    m_leaving = true;
    hide();
    deleteLater();
}

void RoomBackupScreen::load() { core::spawn(runLoad()); }

QCoro::Task<> RoomBackupScreen::runLoad()
{
    QPointer<RoomBackupScreen> self(this);
    core::ApiClient& client = m_api;
    const QString room = m_roomId;
    try {
        const QJsonObject answer = co_await RoomBackupApi(client).roomBackup(room);
        // The pointer test comes first: reading m_leaving goes through this, which is gone when
        // self is null.
        if (!self || m_leaving)
            co_return;
        const QJsonValue b = answer.value(QLatin1String("backup"));
        // An answer whose "backup" is absent, null or not an object means there is none; m_info is
        // then empty but m_known is true, which lets startCreate() skip the question.
        m_info = b.isObject() ? std::optional<BackupInfo>(BackupInfo{b.toObject()}) : std::nullopt;
        m_known = true;
        m_loading = false;
        rebuild();
    } catch (...) {
        const QString text = core::currentExceptionText();
        if (!self || m_leaving)
            co_return;
        // Loading ends on failure too, so the content replaces the spinner. m_known is left alone:
        // after a failed first load startCreate() therefore still asks.
        m_loading = false;
        rebuild();
        core::showMessageDialog(this, text, m_language);
    }
    // Sent after an answer and after a failure, but not once the page is leaving.
    Q_EMIT loaded();
}

void RoomBackupScreen::rebuild()
{
    m_loadingView->setVisible(m_loading);
    m_content->setVisible(!m_loading);
    // takeAt() only detaches the item, so both the widget and the item are deleted here. Labels
    // from an earlier pass are gone after this, and pointers to them must not be kept.
    while (QLayoutItem* item = m_card->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool exists = m_info && m_info->exists();
    auto line = [this](const QString& text, const QString& name) {
        auto* l = new QLabel(text, m_cardBox);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        m_card->addWidget(l);
    };
    if (exists) {
        line(QStringLiteral("🕒  ") + m_t.tr("room_backup_saved_at") + QStringLiteral(": ") + m_info->savedAtText(),
             QStringLiteral("roomBackupSavedAt"));
        // Each count: its label, then the figure in bold.
        auto count = [this](const QString& label, const QString& value, const QString& name) {
            auto* row = new QWidget(m_cardBox);
            row->setObjectName(name);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            auto* l = new QLabel(label + QStringLiteral(": "), row);
            l->setTextFormat(Qt::PlainText);
            l->setStyleSheet(QStringLiteral("color:#6B7280;"));
            auto* v = new QLabel(value, row);
            v->setObjectName(name + QStringLiteral("Value"));
            v->setTextFormat(Qt::PlainText);
            v->setStyleSheet(QStringLiteral("font-weight:700;"));
            h->addWidget(l);
            h->addWidget(v);
            h->addStretch(1);
            m_card->addWidget(row);
        };
        count(QStringLiteral("🛡  ") + m_t.tr("room_backup_mods"), m_info->countText("moderators"),
              QStringLiteral("roomBackupMods"));
        count(QStringLiteral("⛔  ") + m_t.tr("room_backup_bans"), m_info->countText("bans"),
              QStringLiteral("roomBackupBans"));
        count(QStringLiteral("🔇  ") + m_t.tr("room_backup_blocks"), m_info->countText("blocks"),
              QStringLiteral("roomBackupBlocks"));
    } else {
        line(QStringLiteral("🗄  ") + m_t.tr("room_backup_none"), QStringLiteral("roomBackupNone"));
    }
    m_main->setText((m_busy ? QStringLiteral("      ") : QStringLiteral("💾  ")) +
                    m_t.tr(exists ? "room_backup_update" : "room_backup_create"));
    m_spinner->setVisible(m_busy);
    m_restore->setVisible(exists);
    m_delete->setVisible(exists);
    for (QPushButton* b : {m_main, m_restore, m_delete})
        b->setEnabled(!m_busy);
}

// Reads the texts back from the widgets, so the result follows what rebuild() last put in the
// card. A plain line is one label; a count row is a widget whose direct child labels are joined,
// so a label "⛔  Bans" with the figure 3 gives "⛔  Bans: 3".
QStringList RoomBackupScreen::cardTexts() const
{
    QStringList out;
    for (int i = 0; i < m_card->count(); ++i) {
        QWidget* w = m_card->itemAt(i)->widget();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            out << l->text();
            continue;
        }
        QString joined;
        for (auto* part : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            joined += part->text();
        out << joined;
    }
    return out;
}

void RoomBackupScreen::confirmThen(const char* textKey, const QColor& color, Action action)
{
    QPointer<RoomBackupScreen> self(this);
    askStaffConfirm(this, m_language, "room_backup_title", textKey, "confirm", color, [self, action](bool yes) {
        // The state is checked again when the answer comes, not only when the question is asked:
        // meanwhile the page may have been closed or another action started.
        if (yes && self && !self->m_leaving && !self->m_busy)
            core::spawn(self->runAction(action));
    });
}

void RoomBackupScreen::startCreate()
{
    if (m_busy)
        return;
    // Only a known absence of a backup creates without asking: while the state is unknown
    // (the first load failed) a create might overwrite one.
    if (m_known && !(m_info && m_info->exists())) {
        core::spawn(runAction(Action::create));
        return;
    }
    confirmThen("room_backup_overwrite_confirm", staff_colors::kOrange, Action::create);
}

void RoomBackupScreen::startRestore()
{
    if (!m_busy)
        confirmThen("room_backup_restore_confirm", staff_colors::kOrange, Action::restore);
}

void RoomBackupScreen::startDelete()
{
    if (!m_busy)
        confirmThen("room_backup_delete_confirm", staff_colors::kRed, Action::remove);
}

QCoro::Task<> RoomBackupScreen::runAction(Action action)
{
    QPointer<RoomBackupScreen> self(this);
    // Set before the first await, so the start methods and open confirmations turn further actions
    // away while this one runs.
    m_busy = true;
    rebuild();
    core::ApiClient& client = m_api;
    const QString room = m_roomId;
    const char* successKey = action == Action::create    ? "room_backup_created"
                             : action == Action::restore ? "room_backup_restored"
                                                         : "room_backup_deleted";
    try {
        RoomBackupApi calls(client);
        QJsonObject answer;
        if (action == Action::create)
            answer = co_await calls.createBackup(room);
        else if (action == Action::restore)
            answer = co_await calls.restoreBackup(room);
        else
            answer = co_await calls.deleteBackup(room);
        if (!self || m_leaving)
            co_return;
        // A call that did not throw can still report a refusal. Only an explicit false counts: a
        // missing "ok" is an undefined value, unequal to false, and is taken as success.
        if (answer.value(QLatin1String("ok")) == QJsonValue(false)) {
            core::showMessageDialog(this,
                                    m_t.tr("action_failed") + QStringLiteral(": ") +
                                        answer.value(QLatin1String("reason")).toString(),
                                    m_language);
        } else {
            if (QWidget* w = window())
                core::Snackbar::show(*w, m_t.tr(successKey));
            // The card is refreshed from the server rather than from the action's answer. m_busy
            // is still set, so the buttons stay disabled until this second request settles.
            const QJsonObject reloaded = co_await RoomBackupApi(client).roomBackup(room);
            if (!self || m_leaving)
                co_return;
            const QJsonValue b = reloaded.value(QLatin1String("backup"));
            m_info = b.isObject() ? std::optional<BackupInfo>(BackupInfo{b.toObject()}) : std::nullopt;
            m_known = true;
        }
    } catch (...) {
        const QString text = core::currentExceptionText();
        if (self && !m_leaving)
            core::showMessageDialog(this, text, m_language);
    }
    if (!self || m_leaving)
        co_return;
    // Reached after success, refusal and exception alike, so the buttons come back in each case;
    // the early returns above skip it because the page is going away.
    m_busy = false;
    rebuild();
    Q_EMIT actionEnded();
}

bool RoomBackupScreen::eventFilter(QObject* watched, QEvent* event)
{
    // parent() is the window given to the constructor. The filter only follows its size; the event
    // itself goes on to the base class.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return core::ModalOverlay::eventFilter(watched, event);
}

void RoomBackupScreen::paintEvent(QPaintEvent*)
{
    // The base paint is not called: the page fills its whole area with the palette's window
    // colour.
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

}  // namespace kv::admin
