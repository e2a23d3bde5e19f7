/*
 * Asks a question with three buttons and turns the answer into a value a coroutine can wait for.
 * ask() shows the dialog in a sheet, suspends, and goes on when a button is clicked or the dialog
 * is destroyed, whichever is first. Both paths meet in one shared state object, which the
 * connections and the coroutine keep alive even after the widgets are gone.
 */
#include "lobby/entry/SupportVisibilityDialog.h"

#include "core/ui/ModalOverlay.h"
#include "core/ui/OverlaySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace kv::lobby {

SupportVisibilityDialog::SupportVisibilityDialog(const core::Translator& t, QWidget* parent)
    : QWidget(parent), m_cancel(new QPushButton(t.tr("cancel"), this)),
      m_visible(new QPushButton(t.tr("support_enter_visible"), this)),
      m_hidden(new QPushButton(t.tr("support_enter_hidden"), this))
{
    setObjectName(QStringLiteral("supportVisibilityDialog"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    auto* title = new QLabel(QStringLiteral("👁  ") + t.tr("support_entry_title"), this);
    title->setTextFormat(Qt::PlainText);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    auto* body = new QLabel(t.tr("support_entry_body"), this);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    column->addWidget(body);
    auto* row = new QHBoxLayout;
    row->addWidget(m_cancel);
    row->addWidget(m_visible);
    row->addWidget(m_hidden);
    m_hidden->setDefault(true);
    core::ModalOverlay::markCancel(m_cancel);
    column->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, [this] { Q_EMIT chosen(std::nullopt); });
    connect(m_visible, &QPushButton::clicked, this, [this] { Q_EMIT chosen(false); });
    connect(m_hidden, &QPushButton::clicked, this, [this] { Q_EMIT chosen(true); });
}

QCoro::Task<std::optional<bool>> SupportVisibilityDialog::ask(QWidget* context, core::Translator t)
{
    auto* dialog = new SupportVisibilityDialog(t);
    core::OverlaySheet* sheet =
        core::OverlaySheet::showOver(context, dialog, core::OverlaySheet::Placement::center, false);
    // With no sheet there is nobody to answer, so the result is none at once instead of a wait
    // without end.
    if (!sheet)
        co_return std::nullopt;
    struct State {
        bool done = false;
        std::optional<bool> choice;
        std::coroutine_handle<> waiter;
        void finish(std::optional<bool> c)
        {
            // A click and the later destruction of the dialog can both arrive here. The first one
            // settles the answer; a second resume of the same coroutine handle would be undefined
            // behaviour.
            if (done)
                return;
            // Set before the resume, because resume() runs the rest of ask() inside this call and
            // that part reads the choice.
            done = true;
            choice = c;
            // Still empty when the answer comes before ask() has suspended; await_ready() then
            // sees done and does not suspend at all.
            if (waiter)
                waiter.resume();
        }
    };
    auto state = std::make_shared<State>();
    QPointer<core::OverlaySheet> guard(sheet);
    connect(dialog, &SupportVisibilityDialog::chosen, sheet, [state, guard](std::optional<bool> c) {
        if (guard)
            guard->closeSheet();
        state->finish(c);
    });
    // Connected without a context object, so it still fires when the sheet is already gone.
    // Without it, a dialog closed together with its window would leave ask() suspended.
    connect(dialog, &QObject::destroyed, [state] { state->finish(std::nullopt); });
    struct Awaiter {
        std::shared_ptr<State> state;
        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter{state};
    co_await awaiter;
    const std::optional<bool> choice = state->choice;
    co_return choice;
}

}  // namespace kv::lobby
