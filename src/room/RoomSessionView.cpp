/*
 * Shows a room session as plain text: one label for the connection state and member names, one
 * read-only box for the chat. Each changed() signal from the session runs refresh(), which
 * rebuilds both texts from the session's current data, so the view keeps no copy of messages or
 * members. The text getters read back what the widgets show.
 */
#include "room/RoomSessionView.h"

#include "core/i18n/EnumText.h"
#include "room/RoomSessionController.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kv::room {

RoomSessionView::RoomSessionView(std::unique_ptr<RoomSessionController> session, QWidget* parent)
    : QWidget(parent), m_session(std::move(session)), m_state(new QLabel(this)), m_lines(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("roomSession"));
    m_state->setObjectName(QStringLiteral("roomSessionState"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setWordWrap(true);
    m_lines->setObjectName(QStringLiteral("roomSessionLines"));
    m_lines->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    layout->addWidget(m_lines, 1);
    connect(m_session.get(), &RoomSessionController::changed, this, [this] { refresh(); });
    // Fills the page at once, since the session may already hold state before its next changed().
    refresh();
}

RoomSessionView::~RoomSessionView()
{
    // The leave goes on after the page; the session drops its listeners first.
    m_session->dispose();
}

QString RoomSessionView::stateText() const { return m_state->text(); }
QString RoomSessionView::linesText() const { return m_lines->toPlainText(); }

void RoomSessionView::refresh()
{
    QStringList members;
    // Without a room the member list stays empty and only the state is shown.
    if (sfu::Room* room = m_session->room()) {
        if (auto* me = room->localParticipant())
            members << m_session->displayName(me->identity());
        for (auto* p : room->remoteParticipants())
            if (!m_session->isHiddenPeer(p->identity()))
                members << m_session->displayName(p->identity());
    }
    QString state = core::enumName(m_session->connState()).data();
    if (m_session->reconnecting())
        state += QStringLiteral(" (reconnecting)");
    m_state->setText(state + QStringLiteral(" · ") + members.join(QStringLiteral(", ")));
    QStringList lines;
    for (const auto& m : m_session->publicMessages()) {
        // Works on a copy, as replace() edits in place: "a␟b" is shown as "a → b" and the
        // session's message keeps its separator.
        const QString text = QString(m.text).replace(QChar(0x241F), QStringLiteral(" → "));
        lines << (m.type == QLatin1String("system") ? m.senderName + QStringLiteral(": ") + text
                                                     : m.senderName + QStringLiteral(" › ") + text);
    }
    const QString joined = lines.join(QLatin1Char('\n'));
    // setPlainText() resets the cursor, selection and scroll position, so an unchanged chat is
    // left alone.
    if (m_lines->toPlainText() != joined)
        m_lines->setPlainText(joined);
}

}  // namespace kv::room
