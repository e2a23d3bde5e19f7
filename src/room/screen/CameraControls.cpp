/*
 * Runs the room page's camera from the button press to the floating windows. toggleCamera either
 * stops the running broadcast or walks through access, consent, mode and device in that order, and
 * a refusal at one step ends the walk before the start. The session's broadcast object holds the
 * live state; its changed signal drives syncTiles, which builds the wanted window list and then
 * creates, updates or drops windows by key. Dialogs and sheets suspend these coroutines, so the
 * page or this object can go away meanwhile, which is why toggleCamera tests its guards again
 * after a step.
 */
#include "room/screen/CameraControls.h"

#include "core/async/Spawn.h"
#include "core/settings/Preferences.h"
#include "core/ui/MessageDialog.h"
#include "core/ui/OverlaySheet.h"
#include "room/CameraBroadcast.h"
#include "room/RoomSessionController.h"
#include "room/screen/CameraAccess.h"
#include "room/screen/ChoiceSheet.h"
#include "room/screen/ChoiceWait.h"
#include "room/screen/RoomChoiceDialog.h"
#include "room/screen/RoomIcons.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Participant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/Room.h"
#include "room/sfu/Track.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcCamControls, "kv.room.camcontrols")
}

CameraControls::CameraControls(Page page, QObject* parent) : WatchRequests(parent), m_page(std::move(page))
{
    // Page keeps the session by reference, so the session has to outlive this object.
    CameraBroadcast& cam = m_page.session.camera();
    connect(&cam, &CameraBroadcast::changed, this, [this] {
        // The windows are synced before changed goes out, so a listener that calls tiles() gets
        // the new set.
        syncTiles();
        Q_EMIT changed();
    });
}

CameraControls::~CameraControls()
{
    // The windows are children of the stage, not of this object, so without this they would stay
    // on the page. The QPointer is null for a window the stage has already destroyed.
    for (const auto& t : std::as_const(m_tiles))
        if (t)
            t->deleteLater();
}

bool CameraControls::canUseCamera() const
{
    // The room:: prefix is needed because the member of the same name hides the free function.
    return room::canUseCamera(m_page.accessCamera(), m_page.role(), m_page.permissions());
}

void CameraControls::message(const QString& key, int seconds, std::function<void()> action,
                             std::optional<QString> actionLabel)
{
    const core::Translator t = m_page.translator();
    core::showMessageDialog(m_page.window(), t.tr(key), t.lang(), std::move(action), true, std::move(actionLabel),
                            seconds);
}

QCoro::Task<> CameraControls::toggleCamera()
{
    // A suspended coroutine does not keep its object alive. After a wait self is tested first,
    // because m_page is a member and cannot be read once the object is gone.
    QPointer<CameraControls> self(this);
    CameraBroadcast& cam = m_page.session.camera();
    // Stopping comes before the access check, so a user who has lost the right to a camera can
    // still close the one that is running.
    if (cam.myTrack()) {
        co_await cam.stopBroadcast();
        co_return;
    }
    if (!canUseCamera()) {
        message(cameraLockKey(m_page.accessCamera()));
        co_return;
    }
    const bool agreed = co_await ensureCameraConsent();
    if (!self || !agreed || !m_page.shown())
        co_return;
    const auto mode = co_await chooseCameraMode();
    if (!self || !mode || !m_page.shown())
        co_return;
    const bool picked = co_await chooseCamera();
    if (!self || !picked || !m_page.shown())
        co_return;
    // Access, the number of live cameras and the block are read only now, because they may have
    // changed while the dialogs were open.
    const bool allowed = canUseCamera();
    const int live = int(cam.broadcastersView().size());
    const bool blocked = m_page.session.camBlocked();
    const CamOpenResult result = co_await cam.start(allowed, live, blocked, *mode);
    if (self && m_page.shown())
        showCameraOpenError(result);
}

QCoro::Task<bool> CameraControls::ensureCameraConsent()
{
    core::Preferences* prefs = m_page.preferences;
    try {
        // A missing value counts as no consent, and so does a failed read: the exception is logged
        // and the question is asked. Without preferences it is asked on each start.
        if (prefs && prefs->boolean(QString::fromLatin1(kConsentKey)).value_or(false))
            co_return true;
    } catch (...) {
        qCWarning(lcCamControls) << "reading the camera consent failed:" << core::currentExceptionText();
    }
    QPointer<CameraControls> self(this);
    if (!m_page.shown())
        co_return false;
    const core::Translator t = m_page.translator();
    QWidget* window = m_page.window();
    if (!window)
        co_return false;
    QString body = t.tr("cam_consent_body");
    for (const char* k : {"cam_consent_both_modes", "cam_consent_report", "cam_consent_responsible"})
        body += QStringLiteral("\n•  ") + t.tr(k);
    const int answer = co_await ChoiceWait::wait([window, t, body](std::function<void(int)> done) {
        new RoomChoiceDialog(*window,
                             {QStringLiteral("cameraConsent"), QStringLiteral("camera"), QColor(0xFB, 0x8C, 0x00),
                              t.tr("cam_consent_title"), body,
                              {{t.tr("cancel"), {}, false}, {t.tr("agree_continue"), QColor(0x6A, 0x4C, 0xFF), true}}},
                             std::move(done));
    });
    // Agree is the second button, so it answers 1. Another answer is a refusal, and since nothing
    // is stored for it, the next start asks again.
    if (answer != 1)
        co_return false;
    // A failed write does not undo the consent just given: it is logged, and this start goes on.
    try {
        if (prefs)
            prefs->setBoolean(QString::fromLatin1(kConsentKey), true);
    } catch (...) {
        qCWarning(lcCamControls) << "storing the camera consent failed:" << core::currentExceptionText();
    }
    co_return true;
}

QCoro::Task<std::optional<CamAccessMode>> CameraControls::chooseCameraMode()
{
    const core::Translator t = m_page.translator();
    QWidget* window = m_page.window();
    const QList<ChoiceSheetRow> rows{{t.tr("cam_access_open"), roomIcon(QStringLiteral("people"), QColor(0x43, 0xA0, 0x47), 22)},
                                     {t.tr("cam_access_request"), roomIcon(QStringLiteral("queue"), QColor(0x1E, 0x88, 0xE5), 22)}};
    const int answer = co_await ChoiceWait::wait([window, rows](std::function<void(int)> done) {
        showChoiceSheet(window, QStringLiteral("cameraModeSheet"), {}, rows, std::move(done));
    });
    // The answers are row indexes, so these tests have to keep the order of rows. Another value
    // means no mode was chosen, and toggleCamera then stops without a message.
    if (answer == 0)
        co_return CamAccessMode::open;
    if (answer == 1)
        co_return CamAccessMode::request;
    co_return std::nullopt;
}

QCoro::Task<bool> CameraControls::chooseCamera()
{
    QPointer<CameraControls> self(this);
    CameraBroadcast& cam = m_page.session.camera();
    // cam is used again after the waits, and the broadcast object could be gone by then just as
    // this one could, so it gets a guard of its own.
    QPointer<CameraBroadcast> camGuard(&cam);
    const QList<sfu::MediaDevice> list = co_await cam.listCameras();
    if (!self || !camGuard || !m_page.shown())
        co_return false;
    if (list.isEmpty())
        co_return true;  // the start reports the real cause
    const core::Translator t = m_page.translator();
    QList<ChoiceSheetRow> rows;
    for (const sfu::MediaDevice& d : list) {
        const bool selected = cam.deviceId() && *cam.deviceId() == d.deviceId;
        rows.append({d.label.isEmpty() ? t.tr("cam_device_unknown") : d.label,
                     roomIcon(QStringLiteral("camera"), selected ? QColor(0x6A, 0x4C, 0xFF) : QColor(0x75, 0x75, 0x75), 22),
                     selected});
    }
    QWidget* window = m_page.window();
    const QString title = t.tr("cam_pick_device");
    const int answer = co_await ChoiceWait::wait([window, title, rows](std::function<void(int)> done) {
        showChoiceSheet(window, QStringLiteral("cameraDeviceSheet"), title, rows, std::move(done));
    });
    // The rows were added in the order of list, so the answer indexes it directly. With two
    // cameras 0 and 1 are valid, while -1 or 2 ends the flow without a start.
    if (!self || !camGuard || answer < 0 || answer >= list.size())
        co_return false;
    co_await cam.selectDevice(list.at(answer).deviceId);
    co_return true;
}

void CameraControls::showCameraOpenError(CamOpenResult result)
{
    const auto m = cameraOpenMessage(result);
    if (!m)
        return;
    const core::Translator t = m_page.translator();
    QString text = t.tr(m->key);
    // Of the results, failed alone adds the broadcast's own error text after the translated part.
    if (result == CamOpenResult::failed)
        text += QStringLiteral(": ") + m_page.session.camera().lastError().value_or(QString());
    std::function<void()> action;
    std::optional<QString> label;
    if (m->withSettingsAction) {
        label = t.tr("cam_open_settings");
        action = [] {
#ifdef _WIN32
            QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-webcam")));
#endif
        };
    }
    core::showMessageDialog(m_page.window(), text, t.lang(), std::move(action), true, std::move(label), m->seconds);
}

sfu::Track* CameraControls::remoteVideoTrackOf(const QString& identity) const
{
    sfu::Room* room = m_page.session.room();
    // A hidden peer gets null even while its video is published, so syncTiles opens no window for
    // it.
    if (!room || m_page.session.isHiddenPeer(identity))
        return nullptr;
    QList<sfu::Participant*> people;
    if (room->localParticipant())
        people.append(room->localParticipant());
    for (sfu::RemoteParticipant* r : room->remoteParticipants())
        people.append(r);
    for (sfu::Participant* p : people) {
        if (p->identity() != identity)
            continue;
        // A publication may have no track, so that is tested before the kind is read. The first
        // video track found is the one returned.
        for (sfu::Publication* pub : p->publications())
            if (pub->track() && pub->track()->kind() == sfu::TrackKind::video)
                return pub->track();
    }
    return nullptr;
}

void CameraControls::syncTiles()
{
    if (!m_page.stage)
        return;
    CameraBroadcast& cam = m_page.session.camera();
    const core::Translator t = m_page.translator();
    QList<CameraTile::Look> looks;
    // The callbacks below are stored in the windows, which belong to the stage and are removed
    // with deleteLater, so they can outlast the objects they call. They hold guarded pointers and
    // do nothing once their target is gone.
    QPointer<CameraBroadcast> camGuard(&cam);
    QPointer<CameraControls> self(this);
    if (cam.myTrack()) {
        const auto me = m_page.session.localIdentity();
        CameraTile::Look s;
        s.key = QStringLiteral("cam_me");
        s.track = cam.myTrack();
        s.label = me ? m_page.session.displayName(*me) : t.tr("cam_open");
        s.isMine = true;
        s.viewerCount = cam.viewerCount();
        s.onClose = [camGuard] {
            if (camGuard)
                core::spawn(camGuard->stopBroadcast());
        };
        s.onFlip = [camGuard] {
            if (camGuard)
                core::spawn(camGuard->flipCamera());
        };
        s.onViewers = [self] {
            if (self)
                self->openCameraViewers();
        };
        looks.append(s);
    }
    const auto me = cam.myIdentity();
    for (const auto& [id, info] : cam.broadcastersView()) {
        Q_UNUSED(info);
        // My own entry is skipped because my camera already stands first under cam_me and must not
        // get a second window.
        if ((me && *me == id) || !cam.isWatching(id))
            continue;
        sfu::Track* track = remoteVideoTrackOf(id);
        // A watched camera without a track gets no window yet; a later changed signal can bring it
        // in. If the track of a shown camera goes away, its key is missing from looks and the last
        // loop drops the window.
        if (!track)
            continue;
        CameraTile::Look s;
        s.key = QStringLiteral("cam_") + id;
        s.track = track;
        s.label = m_page.session.displayName(id);
        const QString who = id;
        s.onClose = [camGuard, who] {
            if (camGuard)
                core::spawn(camGuard->stopWatching(who));
        };
        if (m_page.reportCamera)
            s.onReport = [self, who] {
                if (self)
                    self->m_page.reportCamera(who);
            };
        looks.append(s);
    }
    QSet<QString> keys;
    for (int i = 0; i < looks.size(); ++i) {
        CameraTile::Look& s = looks[i];
        // The key is copied into keys here because s is moved into the window further down.
        keys.insert(s.key);
        auto& state = m_states[s.key];
        // A new key takes its start place from its index in the list: the third window, i = 2,
        // starts at (12, 232). Later runs leave the place alone, even when the index shifts.
        if (!state) {
            state = std::make_shared<CameraTileState>();
            state->position = cameraTileStart(i);
        }
        // The pointer is null for a new key, and also when the window was destroyed elsewhere; in
        // that case the new window takes over the kept state. Window and m_states share one state
        // object, so a drag or a zoom is seen by both.
        QPointer<CameraTile>& tile = m_tiles[s.key];
        if (tile)
            tile->update(std::move(s), t);
        else
            tile = new CameraTile(std::move(s), state, t, m_page.stage);
    }
    // A window that leaves the list forgets its place.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        // deleteLater keeps the window alive until control is back in the event loop, which
        // matters when this runs inside the click handler of its own close button.
        if (it.value())
            it.value()->deleteLater();
        m_states.remove(it.key());
        it = m_tiles.erase(it);
    }
}

QList<CameraTile*> CameraControls::tiles() const
{
    // In list order: mine first, then as the broadcasters are listed.
    QList<CameraTile*> out;
    CameraBroadcast& cam = m_page.session.camera();
    if (auto t = m_tiles.value(QStringLiteral("cam_me")))
        out.append(t);
    for (const auto& [id, info] : cam.broadcastersView())
        if (auto t = m_tiles.value(QStringLiteral("cam_") + id))
            out.append(t);
    return out;
}

void CameraControls::openCameraViewers()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cameraViewersSheet"));
    content->setStyleSheet(QStringLiteral("#cameraViewersSheet{background:white; border-top-left-radius:16px; "
                                          "border-top-right-radius:16px;}"));
    // The layout installs itself on content, and fillViewersSheet relies on finding it there.
    new QVBoxLayout(content);
    fillViewersSheet(content);
    auto* sheet = core::OverlaySheet::showOver(m_page.window(), content, core::OverlaySheet::Placement::bottom);
    if (sheet)
        connect(sheet, &core::OverlaySheet::outsideTapped, sheet, &core::OverlaySheet::closeSheet);
}

void CameraControls::fillViewersSheet(QWidget* content)
{
    QLayout* col = content->layout();
    // A refill clears the old rows first. takeAt hands over the layout item but deleting that does
    // not delete its widget, so both are freed. The widget goes by deleteLater because a refill
    // can be started by the kick button inside the very row being removed.
    while (QLayoutItem* item = col->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    CameraBroadcast& cam = m_page.session.camera();
    const core::Translator t = m_page.translator();
    const QStringList viewers = cam.viewerList();
    auto* header = new QLabel(QString::number(viewers.size()) + QLatin1Char(' ') + t.tr("cam_viewers_count"), content);
    header->setObjectName(QStringLiteral("viewersHeader"));
    header->setTextFormat(Qt::PlainText);
    header->setStyleSheet(QStringLiteral("font-weight:700;"));
    col->addWidget(header);
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    col->addWidget(line);
    if (viewers.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("—"), content);
        none->setObjectName(QStringLiteral("viewersNone"));
        col->addWidget(none);
    }
    QPointer<CameraControls> self(this);
    QPointer<QWidget> guard(content);
    for (const QString& id : viewers) {
        auto* row = new QWidget(content);
        row->setObjectName(QStringLiteral("viewerRow"));
        auto* h = new QHBoxLayout(row);
        auto* name = new QLabel(m_page.session.displayName(id), row);
        name->setObjectName(QStringLiteral("viewerName"));
        name->setTextFormat(Qt::PlainText);  // a member's chosen name
        auto* kick = new QPushButton(t.tr("cam_kick"), row);
        kick->setObjectName(QStringLiteral("viewerKick"));
        kick->setStyleSheet(QStringLiteral("QPushButton{color:#E53935; border:none; font-weight:700;}"));
        h->addWidget(name, 1);
        h->addWidget(kick);
        col->addWidget(row);
        // With content as the context, the connection ends when the sheet's content is destroyed.
        // self needs its own test because the sheet belongs to the window and can outlive this
        // object.
        connect(kick, &QPushButton::clicked, content, [self, guard, id] {
            if (!self)
                return;
            core::spawn(self->m_page.session.camera().kickViewer(id));
            if (guard)
                self->fillViewersSheet(guard);
        });
    }
}

QList<WatchRequests::Request> CameraControls::pendingRequestsCopy() const
{
    // The broadcast's request type is turned into the interface's own, and the caller gets a
    // separate list that later requests do not change.
    QList<Request> out;
    for (const WatchRequest& r : m_page.session.camera().pendingRequestsCopy())
        out.append({r.uid, r.name});
    return out;
}

void CameraControls::approveWatch(const QString& identity)
{
    // The task is started and not awaited, so this returns before the approval has finished, and
    // its outcome is not reported here.
    core::spawn(m_page.session.camera().approveWatch(identity));
}

void CameraControls::denyWatch(const QString& identity) { core::spawn(m_page.session.camera().denyWatch(identity)); }

bool CameraControls::isBroadcasting(const QString& identity) const
{
    return m_page.session.camera().isBroadcasting(identity);
}

}  // namespace kv::room
