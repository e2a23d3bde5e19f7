/*
 * Draws the games picker and turns a tap into one GamePick. The sheet builds its cards once from
 * GamePickerData, and each card's tapped() becomes picked() with the kind and whether to join. The
 * close button sends a pick with an empty game through the same signal, so the sheet itself
 * neither starts nor ends anything. ask() puts the sheet in an overlay and suspends until a pick
 * or a dismissal, whichever comes first.
 */
#include "games/GamePickerSheet.h"

#include "core/ui/OverlaySheet.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <coroutine>
#include <memory>

namespace kv::games {

namespace {
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Names come from the status data; with the default automatic format a text that looks like
    // HTML would be rendered as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QString subtitleOf(const QJsonObject& entry, bool running)
{
    const QString id = entry.value(QLatin1String("id")).toString();
    // Running is tested first, so a running ludo game shows the join text and not its player
    // count.
    if (running)
        return QStringLiteral("🟢 جارية الآن — اضغط للانضمام");
    if (id == QLatin1String("ludo"))
        return QStringLiteral("2 إلى 4 لاعبين · المقاعد الفارغة يملؤها بوت");
    const QJsonValue min = entry.value(QLatin1String("minPlayers"));
    QString count = QStringLiteral("2");
    // The finite and size tests keep the cast to qint64 defined. The fraction is cut off, so 3.7
    // shows as 3; text is shown up to 8 characters, and anything else leaves "2".
    if (min.isDouble() && std::isfinite(min.toDouble()) && std::fabs(min.toDouble()) < 1e6)
        count = QString::number(qint64(min.toDouble()));
    else if (min.isString())
        count = min.toString().left(8);
    return QStringLiteral("فريقان · ") + count + QStringLiteral(" لاعبان على الأقلّ");
}
}  // namespace

GameCard::GameCard(const QJsonObject& entry, bool running, bool enabled, QWidget* parent)
    : QWidget(parent), m_running(running)
{
    const QString id = entry.value(QLatin1String("id")).toString();
    const QJsonValue name = entry.value(QLatin1String("name"));
    // Any id other than ludo and hand gets the drum, so a new kind needs its own case here.
    const QString emoji = id == QLatin1String("ludo")   ? QStringLiteral("🎲")
                          : id == QLatin1String("hand") ? QStringLiteral("🃏")
                                                         : QStringLiteral("🥁");
    m_emoji = plainLabel(emoji, this);
    // A name that is not text falls back to the id; a long one is cut at 80 characters so it
    // cannot stretch the sheet without limit.
    m_title = plainLabel(name.isString() ? name.toString().left(80) : id, this);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    m_subtitle = plainLabel(subtitleOf(entry, running), this);
    m_mark = plainLabel(QStringLiteral("▶"), this);
    m_mark->setStyleSheet(running ? QStringLiteral("color: #43A047;") : QStringLiteral("color: #9E9E9E;"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(m_emoji);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_mark);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // opacity() reads this effect back, and a card without one counts as fully opaque.
    if (!enabled) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.45);
        setGraphicsEffect(fade);
    }
}

QString GameCard::emoji() const { return m_emoji->text(); }
QString GameCard::title() const { return m_title->text(); }
QString GameCard::subtitle() const { return m_subtitle->text(); }

qreal GameCard::opacity() const
{
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

void GameCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the card does not count, so dragging off it cancels the tap.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void GameCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_running ? QPen(QColor(0xFF43A047), 1.5) : QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(QColor(255, 255, 255, 18));
    // The outline is centred on its path, so a 1.5 wide pen reaches 0.75 outwards; the inset of 1
    // keeps it from being clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

GamePickerSheet::GamePickerSheet(const GamePickerData& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gamePickerSheet"));
    // The cards inherit this direction, so their rows run from the right: emoji first, mark at the
    // left end.
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 4);
    handle->setStyleSheet(QStringLiteral("background: rgba(255,255,255,90); border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = plainLabel(QStringLiteral("🎮  الألعاب"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    // Stays empty when no game runs or its "game" is not text; then no card is running and no
    // close button appears.
    const QString activeKind =
        data.active ? data.active->value(QLatin1String("game")).toString() : QString();
    for (const QJsonObject& entry : data.games) {
        const QString id = entry.value(QLatin1String("id")).toString();
        const bool running = !activeKind.isEmpty() && id == activeKind;
        // The running game can be joined without the start right; the other cards need it.
        auto* card = new GameCard(entry, running, running || data.canStart, this);
        // The id and the flag are captured by value because they end with this pass of the loop,
        // while the card lives on.
        connect(card, &GameCard::tapped, this, [this, id, running] { Q_EMIT picked(GamePick{id, running}); });
        m_cards.push_back(card);
        column->addWidget(card);
    }
    if (data.games.isEmpty()) {
        m_empty = plainLabel(QStringLiteral("لا ألعاب متاحة في هذه الغرفة"), this);
        m_empty->setAlignment(Qt::AlignCenter);
        column->addWidget(m_empty);
    }
    // Does not depend on the cards: a running game that is missing from the offered list can still
    // be closed.
    if (!activeKind.isEmpty() && data.canStart) {
        m_close = new QPushButton(QStringLiteral("إغلاق اللعبة الجارية"), this);
        m_close->setFlat(true);
        m_close->setStyleSheet(QStringLiteral("color: #E53935;"));
        // The empty game is what marks this pick as a close request.
        connect(m_close, &QPushButton::clicked, this, [this] { Q_EMIT picked(GamePick{QString(), false}); });
        column->addWidget(m_close);
    }
}

// The data is taken by value, so the coroutine holds its own copy and not a reference to the
// caller's.
QCoro::Task<std::optional<GamePick>> GamePickerSheet::ask(QWidget* context, GamePickerData data)
{
    auto* sheetContent = new GamePickerSheet(data);
    core::OverlaySheet* sheet = core::OverlaySheet::showOver(context, sheetContent, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        co_return std::nullopt;
    struct State {
        bool done = false;
        std::optional<GamePick> pick;  // set by a pick just before the sheet closes
        std::coroutine_handle<> waiter;
        // Several signals can end the wait, often more than one for the same sheet; only the first
        // has an effect.
        void finish()
        {
            if (done)
                return;
            done = true;
            // Cleared before the resume, since the resumed coroutine may run to its end inside
            // this call.
            if (auto h = std::exchange(waiter, {}))
                h.resume();
        }
    };
    auto state = std::make_shared<State>();
    QPointer<core::OverlaySheet> guard(sheet);
    connect(sheetContent, &GamePickerSheet::picked, sheet, [state, guard](const GamePick& p) {
        // Stored before the sheet is closed: if closed() fires during closeSheet(), the waiter
        // resumes there and reads the pick, and a later store would look like a dismissal.
        state->pick = p;
        if (guard)
            guard->closeSheet();
        // Ends the wait even if closing has not signalled yet, and does nothing if it has.
        state->finish();
    });
    // Closed by a tap outside or taken away: no pick.
    connect(sheet, &core::OverlaySheet::closed, [state] { state->finish(); });
    // Covers a sheet deleted without closed(), for example with its parent; otherwise the caller
    // would wait forever.
    connect(sheet, &QObject::destroyed, [state] { state->finish(); });
    struct Awaiter {
        std::shared_ptr<State> state;
        // Skips the suspension when the sheet has already finished, as no later signal would
        // resume it.
        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter{state};
    co_await awaiter;
    const std::optional<GamePick> pick = state->pick;
    co_return pick;
}

}  // namespace kv::games
