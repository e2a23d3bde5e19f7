/*
 * Offers the block and unblock actions for one member's features and sends them to the server
 * through the host. The constructor takes a snapshot of the blocked states, and both the row texts
 * and the direction of a later tap come from it. A tap passes through tapFeature() or tapAll() to
 * start(), which hands the host one action per feature, and then the sheet closes.
 */
#include "admin/SuspendSheet.h"

#include "admin/MemberActionHost.h"
#include "admin/ModerationApi.h"
#include "admin/SheetRows.h"
#include "core/records/RoomAccess.h"
#include "core/ui/OverlaySheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// This order is also the index order of m_blocked, so the two must change together. The names are
// also parts of permission and translation keys, such as "user.block_mic" and "suspend_mic".
const QStringList kFeatures{QStringLiteral("mic"), QStringLiteral("chat"), QStringLiteral("cam")};

}  // namespace

QStringList SuspendSheet::shownFeatures(const core::RoomAccess& access)
{
    QStringList out;
    for (const QString& f : kFeatures)
        if (access.hasRoomPermission(QStringLiteral("user.block_") + f))
            out << f;
    return out;
}

QList<std::pair<QString, bool>> SuspendSheet::suspendAllCalls(const core::RoomAccess& access,
                                                             const QList<bool>& blocked)
{
    // The direction is decided once, over all three features whatever my rights.
    bool block = false;
    // One unblocked feature is enough to choose blocking: true, false, true blocks, while three
    // times true unblocks. A missing entry counts as not blocked. With a right to chat only and
    // states true, true, false, the single call blocks chat, although chat is already blocked.
    for (int i = 0; i < kFeatures.size(); ++i)
        block = block || !blocked.value(i, false);
    QList<std::pair<QString, bool>> calls;
    for (const QString& f : shownFeatures(access))
        calls.append({f, block});
    return calls;
}

SuspendSheet::SuspendSheet(MemberActionHost& host, QString targetUid)
    : m_host(host), m_hostGuard(host.hostObject()), m_targetUid(std::move(targetUid))
{
    setObjectName(QStringLiteral("suspendSheet"));
    const core::Translator t = host.hostTranslator();
    for (const QString& f : kFeatures)
        m_blocked << host.featureBlocked(m_targetUid, f);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 12, 12);
    col->addWidget(plainLabel(t.tr("suspend_user"), 15, 700, this));
    col->addWidget(sheetDivider(this));
    for (const QString& f : shownFeatures(host.hostAccess())) {
        // Looked up by the feature's place in kFeatures, since hidden rows make the row number
        // differ from it.
        const bool blocked = m_blocked.at(int(kFeatures.indexOf(f)));
        const QString key = (blocked ? QStringLiteral("unsuspend_") : QStringLiteral("suspend_")) + f;
        auto* b = sheetRow(t.tr(key), blocked ? QColor(0x43, 0xA0, 0x47) : QColor(0xF4, 0x51, 0x1E), this);
        b->setProperty("key", key);
        connect(b, &QPushButton::clicked, this, [this, f] { tapFeature(f); });
        col->addWidget(b);
        m_rows.append({f, b});
    }
    col->addWidget(sheetDivider(this));
    m_all = sheetRow(t.tr("suspend_all"), QColor(0xB7, 0x1C, 0x1C), this);
    m_all->setProperty("key", QStringLiteral("suspend_all"));
    connect(m_all, &QPushButton::clicked, this, &SuspendSheet::tapAll);
    col->addWidget(m_all);
}

SuspendSheet* SuspendSheet::open(MemberActionHost& host, const QString& targetUid)
{
    auto* content = new SuspendSheet(host, targetUid);
    auto* sheet = core::OverlaySheet::showOver(host.hostWindow(), content, core::OverlaySheet::Placement::bottom);
    if (!sheet)
        return nullptr;
    // Known only after showOver() returns; until then close() does nothing.
    content->m_sheet = sheet;
    return content;
}

QPushButton* SuspendSheet::row(const QString& feature) const
{
    for (const auto& [f, b] : m_rows)
        if (f == feature)
            return b;
    return nullptr;
}

void SuspendSheet::start(const QString& feature, bool block)
{
    core::ApiClient& api = m_host.hostApi();
    const QString roomId = m_host.hostRoomId();
    // The action captures copies of the ids, so it does not depend on this widget while it runs.
    const QString uid = m_targetUid;
    // Started side by side: none waits for another, each shows its own refusal.
    (void)m_host.runAction([&api, roomId, uid, feature, block] {
        return block ? ModerationApi(api).blockFeature(roomId, uid, feature)
                     : ModerationApi(api).unblockFeature(roomId, uid, feature);
    });
}

void SuspendSheet::tapFeature(const QString& feature)
{
    // m_host is a plain reference and cannot tell that the host is gone; the guard turns null when
    // the host object is destroyed.
    if (!m_hostGuard)
        return;
    const int i = int(kFeatures.indexOf(feature));
    if (i < 0)
        return;
    // Sends the opposite of the state at opening, which matches the text the row shows.
    start(feature, !m_blocked.at(i));
    m_host.redrawRoom();
    close();
}

void SuspendSheet::tapAll()
{
    if (!m_hostGuard)
        return;
    for (const auto& [feature, block] : suspendAllCalls(m_host.hostAccess(), m_blocked))
        start(feature, block);
    close();
}

void SuspendSheet::close()
{
    if (m_sheet)
        m_sheet->closeSheet();
}

}  // namespace kv::admin
