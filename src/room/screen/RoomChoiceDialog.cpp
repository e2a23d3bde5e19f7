/*
 * Builds a card with icon, title, body and action buttons over a window and reports one answer
 * through a callback. A button press runs choose(), which marks the dialog answered and takes the
 * callback out before dismissing. Destruction without an answer reports -1 instead. The m_answered
 * flag keeps these two paths apart, so the callback runs at most once.
 */
#include "room/screen/RoomChoiceDialog.h"

#include "room/screen/RoomIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::room {

RoomChoiceDialog::RoomChoiceDialog(QWidget& window, Look look, std::function<void(int)> onChoice)
    : ScrimOverlay(window), m_look(std::move(look)), m_onChoice(std::move(onChoice))
{
    setObjectName(QStringLiteral("roomDialog_") + m_look.kind);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("roomDialogCard"));
    card->setStyleSheet(QStringLiteral("#roomDialogCard{background: white; border-radius: 16px;}"));
    card->setMinimumWidth(320);
    card->setMaximumWidth(460);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(22, 20, 22, 16);
    col->setSpacing(12);
    if (m_look.icon) {
        auto* icon = new QLabel(card);
        icon->setPixmap(roomIcon(*m_look.icon, m_look.iconColor, 40));
        icon->setAlignment(Qt::AlignCenter);
        col->addWidget(icon);
    }
    if (!m_look.title.isEmpty()) {
        auto* title = new QLabel(m_look.title, card);
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color:#212121; font-size:17px; font-weight:700;"));
        col->addWidget(title);
    }
    m_body = new QLabel(m_look.body, card);
    m_body->setObjectName(QStringLiteral("roomDialogBody"));
    m_body->setTextFormat(Qt::PlainText);  // warnings and names come from other people
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setStyleSheet(QStringLiteral("color:#424242; font-size:15px;"));
    col->addWidget(m_body);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The position in the action list is the answer. The lambda copies i, so with the actions
    // {cancel, leave} a press on the second button reports 1.
    for (int i = 0; i < m_look.actions.size(); ++i) {
        const Action& a = m_look.actions.at(i);
        auto* b = new QPushButton(a.label, card);
        b->setCursor(Qt::PointingHandCursor);
        // A default QColor is invalid and gives the violet. The colour fills a filled button and
        // becomes the text colour of a flat one.
        const QString color = a.color.isValid() ? a.color.name() : QStringLiteral("#6A4CFF");
        b->setStyleSheet(a.filled ? QStringLiteral("QPushButton{background:%1;color:white;border-radius:10px;"
                                                   "padding:8px 18px;font-weight:700;}")
                                        .arg(color)
                                  : QStringLiteral("QPushButton{background:transparent;color:%1;border:none;"
                                                   "padding:8px 18px;font-weight:700;}")
                                        .arg(color));
        row->addStretch(1);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_buttons.append(b);
    }
    row->addStretch(1);
    col->addLayout(row);
    setCard(card);
    // A child widget made after its window is already visible stays hidden until it is shown.
    show();
    raise();
}

RoomChoiceDialog::~RoomChoiceDialog()
{
    // Dismissed beside the card (or the window went away): the dialog answers nothing.
    if (!m_answered && m_onChoice) {
        // The callback runs while the dialog is being destroyed, so it must not reach back into
        // the dialog.
        auto f = std::move(m_onChoice);
        f(-1);
    }
}

QString RoomChoiceDialog::bodyText() const { return m_body->text(); }

void RoomChoiceDialog::choose(int index)
{
    // A second press before the dialog is gone ends here.
    if (m_answered)
        return;
    m_answered = true;
    // From here the answer needs just the two locals f and index, whatever dismiss() does to the
    // dialog.
    auto f = std::move(m_onChoice);
    dismiss();
    if (f)
        f(index);
}

QList<RoomChoiceDialog*> RoomChoiceDialog::openOn(const QWidget& window)
{
    QList<RoomChoiceDialog*> out;
    // Direct children alone are searched, so a dialog over another window is not found.
    for (auto* d : window.findChildren<RoomChoiceDialog*>(QString(), Qt::FindDirectChildrenOnly))
        if (d->isVisible())
            out.append(d);
    return out;
}

}  // namespace kv::room
