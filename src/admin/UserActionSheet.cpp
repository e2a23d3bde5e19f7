/*
 * Builds the list of member actions from the visible items and carries out the one tapped. Clicks
 * enter activate(), which sorts the items into three groups: those that act on the host directly,
 * those that open another dialog or sheet, and those that runServer() turns into a moderation
 * call. Bans take a separate path through askBan(), since they need an answer first. The item list
 * is fixed at construction, so a change of rights does not add or remove rows in an open sheet.
 */
#include "admin/UserActionSheet.h"

#include "admin/BanDialog.h"
#include "admin/MemberActionHost.h"
#include "admin/ModerationApi.h"
#include "admin/SheetRows.h"
#include "admin/SuspendSheet.h"
#include "admin/ViewIpDialog.h"
#include "admin/WarnDialog.h"
#include "core/ui/OverlaySheet.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// Items without a case of their own share the violet default, so a new item needs no entry here.
QColor iconColor(MemberItem item)
{
    switch (item) {
    case MemberItem::viewProfile: return QColor(0xD4, 0xAF, 0x37);  // gold
    case MemberItem::kickMic:
    case MemberItem::kickQueue:
    case MemberItem::kick: return QColor(0xE5, 0x39, 0x35);  // red
    case MemberItem::banRoom:
    case MemberItem::banGlobal: return QColor(0xB7, 0x1C, 0x1C);  // dark red
    case MemberItem::warn: return QColor(0xFB, 0x8C, 0x00);       // orange
    case MemberItem::suspend: return QColor(0xFF, 0xB3, 0x00);    // amber
    default: return QColor(0x6A, 0x4C, 0xFF);
    }
}

}  // namespace

// Members are initialised in the order they are declared, so m_inputs must stay declared before
// m_items. visibleItems() reads m_inputs because the parameter has already been moved from.
UserActionSheet::UserActionSheet(MemberActionHost& host, MemberSheetInputs inputs)
    : m_host(host), m_hostGuard(host.hostObject()), m_inputs(std::move(inputs)),
      m_items(visibleItems(m_inputs, host.hostAccess()))
{
    setObjectName(QStringLiteral("userActionSheet"));
    const core::Translator t = host.hostTranslator();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(2);
    for (MemberItem item : m_items) {
        switch (item) {
        case MemberItem::header:
            // The header is a plain label and is not added to m_rows, so it has no click action.
            m_header = plainLabel(m_inputs.displayName, 16, 700, body);
            m_header->setObjectName(QStringLiteral("memberName"));
            col->addWidget(m_header);
            break;
        case MemberItem::divider: col->addWidget(sheetDivider(body)); break;
        default: {
            QString subtitle;
            if (item == MemberItem::mention)
                subtitle = t.tr("mention_hint");
            if (item == MemberItem::camWatch && m_inputs.watchPending)
                subtitle = t.tr("cam_req_pending");
            auto* b = sheetRow(t.tr(memberItemKey(item)), iconColor(item), body, subtitle,
                               item == MemberItem::suspend);
            b->setProperty("key", QString::fromLatin1(memberItemKey(item)));
            connect(b, &QPushButton::clicked, this, [this, item] { activate(item); });
            col->addWidget(b);
            m_rows.append({item, b});
        }
        }
    }
    col->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    if (QWidget* window = host.hostWindow()) {
        // In a window 1000 high the limit is 800. A body hint of 300 gives a minimum of 304, and
        // one of 900 gives 800, with the rest reached by scrolling. Without a window no limits are
        // set.
        const int most = int(window->height() * 0.8);
        setMaximumHeight(most);
        setMinimumHeight(std::min(most, body->sizeHint().height() + 4));
    }
}

UserActionSheet* UserActionSheet::open(MemberActionHost& host, MemberSheetInputs inputs)
{
    auto* content = new UserActionSheet(host, std::move(inputs));
    auto* sheet = core::OverlaySheet::showOver(host.hostWindow(), content, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        return nullptr;
    // Set only once the sheet exists; close() and sheet() depend on it.
    content->m_sheet = sheet;
    return content;
}

QPushButton* UserActionSheet::row(MemberItem item) const
{
    // Only button rows are recorded, so the header and the dividers give null.
    for (const auto& [i, b] : m_rows)
        if (i == item)
            return b;
    return nullptr;
}

QStringList UserActionSheet::rowTitles() const
{
    QStringList out;
    // The title comes from a property on the button, so whatever builds the row has to set
    // "title".
    for (const auto& [i, b] : m_rows)
        out << b->property("title").toString();
    return out;
}

void UserActionSheet::close()
{
    if (m_sheet)
        m_sheet->closeSheet();
}

void UserActionSheet::activate(MemberItem item)
{
    // Also covers calls that do not come from a click: an item not offered in this sheet does
    // nothing, and neither does any item once the host object is gone.
    if (!m_hostGuard || !m_items.contains(item))
        return;
    // Copied to locals, along with the host reference, so the host calls after close() do not read
    // this sheet's members.
    const QString uid = m_inputs.targetUid;
    const QString name = m_inputs.displayName;
    MemberActionHost& host = m_host;
    // This first switch takes the items that must not reach the common close() below. Ignoring
    // acts on the host before closing, and a ban leaves the sheet open behind its dialog. The rest
    // break out and go on.
    switch (item) {
    case MemberItem::header:
    case MemberItem::divider: return;
    case MemberItem::ignore:
    case MemberItem::unignore:
        host.setMemberIgnored(uid, item == MemberItem::ignore);
        close();
        return;
    case MemberItem::banRoom:
    case MemberItem::banGlobal: askBan(item == MemberItem::banGlobal); return;
    default: break;
    }
    const bool isSelf = m_inputs.isSelf;
    // Closed before the second switch, so that a dialog or sheet opened there does not appear on
    // top of this one.
    close();
    switch (item) {
    case MemberItem::viewProfile: host.openMemberProfile(uid, isSelf); return;
    case MemberItem::camWatch: host.watchCamera(uid); return;
    case MemberItem::mention: host.mentionMember(uid, name); return;
    case MemberItem::privateMessage: host.openPrivateChatWith(uid, name); return;
    case MemberItem::warn: WarnDialog::open(host, uid); return;
    case MemberItem::viewIp: (void)ViewIpDialog::run(host, uid); return;
    case MemberItem::suspend: SuspendSheet::open(host, uid); return;
    default: runServer(item); return;
    }
}

// Picks the moderation call for an item and gives it to the host to run. The lambdas capture the
// ids by value and the API client by reference, so they hold nothing of this sheet, but the client
// has to outlive the action.
void UserActionSheet::runServer(MemberItem item)
{
    core::ApiClient& api = m_host.hostApi();
    const QString roomId = m_host.hostRoomId();
    const QString uid = m_inputs.targetUid;
    MemberActionHost::Action action;
    switch (item) {
    case MemberItem::giveMic: action = [&api, roomId, uid] { return ModerationApi(api).giveMic(roomId, uid); }; break;
    case MemberItem::giveCoMic:
        action = [&api, roomId, uid] { return ModerationApi(api).addCoSpeaker(roomId, uid); };
        break;
    case MemberItem::joinCoMic:
        // Passes no user id, whereas giveCoMic names the target member.
        action = [&api, roomId] { return ModerationApi(api).addCoSpeaker(roomId, std::nullopt); };
        break;
    case MemberItem::takeMic: action = [&api, roomId] { return ModerationApi(api).takeMic(roomId); }; break;
    case MemberItem::kickMic:
    // Both items send the same request; they differ only in the row shown.
    case MemberItem::kickQueue:
        action = [&api, roomId, uid] { return ModerationApi(api).kickFromMic(roomId, uid); };
        break;
    case MemberItem::renewTime: action = [&api, roomId] { return ModerationApi(api).renewMic(roomId, false); }; break;
    case MemberItem::openTime: action = [&api, roomId] { return ModerationApi(api).renewMic(roomId, true); }; break;
    case MemberItem::kick: action = [&api, roomId, uid] { return ModerationApi(api).kick(roomId, uid); }; break;
    // An item handled neither here nor in activate() ends without a request, so a new server
    // action needs a case in this switch.
    default: return;
    }
    (void)m_host.runAction(std::move(action));
}

void UserActionSheet::askBan(bool everywhere)
{
    const core::Translator t = m_host.hostTranslator();
    const QString title = t.tr(everywhere ? "ban_global" : "ban_room");
    // The answer arrives through a callback, and the sheet may be gone by then; the weak pointer
    // lets the callback notice.
    QPointer<UserActionSheet> self(this);
    BanDialog::open(m_host.hostWindow(), title, m_inputs.displayName, t, [self, everywhere](std::optional<bool> withIp) {
        // Cancelled: nothing, and the member sheet stays open.
        if (!withIp || !self || !self->m_hostGuard || !self->m_host.hostShown())
            return;
        core::ApiClient& api = self->m_host.hostApi();
        const QString roomId = self->m_host.hostRoomId();
        const QString uid = self->m_inputs.targetUid;
        // The check above asks only whether there is an answer, not what it is: false still bans,
        // just without the IP option.
        const bool ip = *withIp;
        // Taken before close() so that nothing is read through self afterwards.
        MemberActionHost& host = self->m_host;
        self->close();
        (void)host.runAction([&api, roomId, uid, ip, everywhere] {
            // Both bans receive the same three arguments; the flag chosen when the dialog was
            // opened decides which one is sent.
            return everywhere ? ModerationApi(api).banGlobal(roomId, uid, ip) : ModerationApi(api).banRoom(roomId, uid, ip);
        });
    });
}

}  // namespace kv::admin
