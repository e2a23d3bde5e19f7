#include "admin/ListPage.h"

#include "admin/LogCardDelegate.h"
#include "admin/LogCardModel.h"
#include "admin/StaffPageChrome.h"
#include "core/async/Spawn.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/Spinner.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {
constexpr int kLongPressMs = 550;
}

ListPage::ListPage(QWidget& window, core::ApiClient& api, QString roomId, core::AppLang language,
                   const char* titleKey, const char* emptyKey)
    : core::ModalOverlay(&window), m_api(api), m_roomId(std::move(roomId)), m_language(language), m_t(language),
      m_emptyKey(emptyKey)
{
    setObjectName(QStringLiteral("listPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(language == core::AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight);
    const StaffPageChrome chrome = StaffPageChrome::build(*this, m_t.tr(titleKey), [this] { leave(); });
    m_panel = chrome.panel;
    setModalCard(m_panel);
    m_title = chrome.title;
    m_title->setObjectName(QStringLiteral("listPageTitle"));
    m_action = new QToolButton(m_panel);
    m_action->setObjectName(QStringLiteral("listPageAction"));
    m_action->hide();
    connect(m_action, &QToolButton::clicked, this, [this] { onAction(); });
    chrome.bar->addWidget(m_action);
    QVBoxLayout* col = chrome.column;

    m_body = new QStackedWidget(m_panel);
    // loading
    auto* loading = new QWidget(m_body);
    auto* lc = new QVBoxLayout(loading);
    m_spinner = new core::Spinner(core::Spinner::kDefaultSize, loading);
    m_spinner->setObjectName(QStringLiteral("listPageSpinner"));
    lc->addWidget(m_spinner, 0, Qt::AlignCenter);
    // error
    m_errorView = new QWidget(m_body);
    auto* ec = new QVBoxLayout(m_errorView);
    ec->addStretch(1);
    m_message = new QLabel(m_errorView);
    m_message->setObjectName(QStringLiteral("listPageMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_retry = new QPushButton(m_t.tr("retry"), m_errorView);
    m_retry->setObjectName(QStringLiteral("listPageRetry"));
    connect(m_retry, &QPushButton::clicked, this, &ListPage::reload);
    ec->addWidget(m_message);
    ec->addSpacing(12);
    ec->addWidget(m_retry, 0, Qt::AlignCenter);
    ec->addStretch(1);
    // empty
    m_empty = new QLabel(m_t.tr(m_emptyKey), m_body);
    m_empty->setObjectName(QStringLiteral("listPageEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    // rows
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("listPageRows"));
    m_model = new LogCardModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new LogCardDelegate(*m_model, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(false);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->viewport()->installEventFilter(this);
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        const int row = m_pressedRow;
        m_pressedRow = -1;
        copyRow(row);
    });
    m_body->addWidget(loading);
    m_body->addWidget(m_errorView);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);
    col->addWidget(m_body, 1);

    setGeometry(window.rect());
    window.installEventFilter(this);
    show(State::loading);
}

ListPage::~ListPage() = default;

void ListPage::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    hide();
    deleteLater();
}

void ListPage::reload() { core::spawn(runLoad()); }

QCoro::Task<> ListPage::runLoad()
{
    const quint64 serial = ++m_loadSerial;
    m_error.clear();
    show(State::loading);
    QPointer<ListPage> self(this);
    core::ApiClient& client = m_api;
    QList<QJsonObject> rows;
    QString failure;
    bool failed = false;
    try {
        rows = co_await fetch(client);
    } catch (...) {
        failed = true;
        failure = core::currentExceptionText();
    }
    if (!self || m_leaving || serial != m_loadSerial)
        co_return;
    if (failed) {
        m_error = failure;
        m_rows.clear();
        show(State::error);
    } else {
        m_rows = std::move(rows);
        refreshCards();
    }
    Q_EMIT loaded();
}

void ListPage::refreshCards()
{
    QList<LogCard> cards;
    cards.reserve(m_rows.size());
    for (const QJsonObject& r : m_rows)
        cards << present(r);
    m_model->setCards(std::move(cards));
    show(m_rows.isEmpty() ? State::empty : State::rows);
}

QList<LogCard> ListPage::cards() const { return m_model->cards(); }

void ListPage::setActionLabel(const QString& label, const QString& glyph)
{
    m_action->setText(glyph);
    m_action->setToolTip(label);
    m_action->setAccessibleName(label);
}

void ListPage::show(State state)
{
    m_state = state;
    switch (state) {
    case State::loading:
        m_body->setCurrentIndex(0);
        break;
    case State::error:
        m_message->setText(m_t.tr("retry") + QStringLiteral(" — ") + m_error);
        m_body->setCurrentIndex(1);
        break;
    case State::empty:
        m_body->setCurrentIndex(2);
        break;
    case State::rows:
        m_body->setCurrentIndex(3);
        break;
    }
    m_action->setVisible(offersAction() && state == State::rows);
}

void ListPage::tapRow(int row)
{
    const LogCard* c = m_model->card(row);
    if (c && c->actionable)
        onTap(row);
}

void ListPage::pressRowButton(int row)
{
    const LogCard* c = m_model->card(row);
    if (c && !c->button.isEmpty())
        onButton(row);
}

void ListPage::copyRow(int row)
{
    const LogCard* c = m_model->card(row);
    if (!c || c->copyText.isEmpty())
        return;
    QApplication::clipboard()->setText(c->copyText);
    core::showMessageDialog(this, m_t.tr("copied"), m_language, {}, false);
}

bool ListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            m_pressedRow = m_list->indexAt(me->position().toPoint()).row();
            if (me->button() == Qt::LeftButton && m_pressedRow >= 0)
                m_longPress->start();
            break;
        }
        case QEvent::MouseMove:
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            const bool pending = m_longPress->isActive();
            m_longPress->stop();
            const QModelIndex index = m_list->indexAt(me->position().toPoint());
            if (!pending || me->button() != Qt::LeftButton || index.row() != m_pressedRow || index.row() < 0)
                break;
            m_pressedRow = -1;
            const LogCard* c = m_model->card(index.row());
            const QRect button = c ? LogCardDelegate::buttonRect(*c, m_list->visualRect(index),
                                                                 m_list->layoutDirection(), m_list->font())
                                   : QRect();
            if (!button.isEmpty() && button.contains(me->position().toPoint()))
                pressRowButton(index.row());
            else
                tapRow(index.row());
            return true;
        }
        case QEvent::ContextMenu: {
            auto* ce = static_cast<QContextMenuEvent*>(event);
            const int row = m_list->indexAt(ce->pos()).row();
            const LogCard* c = m_model->card(row);
            if (!c || c->copyText.isEmpty())
                break;
            auto* menu = new QMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(m_t.tr("copy"), this, [this, row] { copyRow(row); });
            menu->popup(ce->globalPos());
            return true;
        }
        default:
            break;
        }
    }
    return core::ModalOverlay::eventFilter(watched, event);
}

void ListPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

}  // namespace kv::admin
