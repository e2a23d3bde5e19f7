/*
 * Draws one role row from a finished RoleCardModel: badge, two lines of text and at most one
 * trailing control. The model is read once, in the constructor, which picks the control from its
 * trailing kind. Clicks and menu items go through triggerEdit() and triggerDelete(), which call
 * the handlers given by the owner, so the card itself changes no role.
 */
#include "admin/RoleCard.h"

#include "core/i18n/Translator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// Half the badge's side: a 28 by 28 label with a corner radius of 14 is drawn as a circle.
constexpr int kBadgeRadius = 14;

}  // namespace

RoleCard::RoleCard(RoleCardModel model, const core::Translator& t, Handlers handlers, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("roleCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    m_badge = new QLabel(m_model.crown ? QStringLiteral("👑") : QString(), this);
    m_badge->setObjectName(QStringLiteral("roleBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedSize(2 * kBadgeRadius, 2 * kBadgeRadius);
    // name() gives "#rrggbb", so the colour 255, 152, 0 yields
    // "background:#ff9800;border-radius:14px;font-size:13px;".
    m_badge->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;font-size:13px;")
                               .arg(m_model.badge.name())
                               .arg(kBadgeRadius));
    row->addWidget(m_badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(m_model.title, this);
    m_title->setObjectName(QStringLiteral("roleTitle"));
    // Left to itself, QLabel guesses the format and could render a name that holds HTML tags as
    // markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-weight:600;"));
    m_subtitle = new QLabel(m_model.subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("roleSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setStyleSheet(QStringLiteral("color:#616161;font-size:12px;"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The texts take the spare width, which pushes the trailing control to the far edge.
    row->addLayout(texts, 1);

    using Trailing = RoleCardModel::Trailing;
    switch (m_model.trailing) {
    case Trailing::none:
        break;
    case Trailing::removeMemberCode:
    case Trailing::removeRoyal: {
        // Both removals share one button and one handler; only the object name, text, tooltip and
        // colour differ.
        const bool code = m_model.trailing == Trailing::removeMemberCode;
        m_trailing = new QToolButton(this);
        m_trailing->setObjectName(code ? QStringLiteral("orangeRemove") : QStringLiteral("royalModRemove"));
        m_trailing->setText(code ? QStringLiteral("✖") : QStringLiteral("👑✖"));
        m_trailing->setToolTip(t.tr(code ? "orange_remove" : "royal_mod_remove"));
        if (code)
            m_trailing->setStyleSheet(QStringLiteral("color:#D32F2F;"));
        connect(m_trailing, &QToolButton::clicked, this, [this] { triggerDelete(); });
        break;
    }
    case Trailing::menu: {
        m_trailing = new QToolButton(this);
        m_trailing->setObjectName(QStringLiteral("roleMenu"));
        m_trailing->setText(QStringLiteral("⋮"));
        // A press opens the menu at once; the button has no action of its own.
        m_trailing->setPopupMode(QToolButton::InstantPopup);
        // setMenu() does not take ownership, so the button is made the parent and deletes the
        // menu.
        auto* menu = new QMenu(m_trailing);
        QAction* edit = menu->addAction(t.tr("edit"));
        edit->setObjectName(QStringLiteral("roleEdit"));
        QAction* del = menu->addAction(t.tr("delete"));
        del->setObjectName(QStringLiteral("roleDelete"));
        connect(edit, &QAction::triggered, this, [this] { triggerEdit(); });
        connect(del, &QAction::triggered, this, [this] { triggerDelete(); });
        m_trailing->setMenu(menu);
        break;
    }
    }
    // Still null for Trailing::none, and the row then ends with the texts.
    if (m_trailing)
        row->addWidget(m_trailing);
}

// Does nothing without an edit handler; calling an empty std::function would throw.
void RoleCard::triggerEdit() const
{
    if (m_handlers.edit)
        m_handlers.edit();
}

// The menu's delete and both remove buttons land here. The handler is not told which one was used,
// so it must already suit the card's kind.
void RoleCard::triggerDelete() const
{
    if (m_handlers.remove)
        m_handlers.remove();
}

}  // namespace kv::admin
