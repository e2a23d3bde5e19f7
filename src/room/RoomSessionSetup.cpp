/*
 * Builds a room session in two steps: it gathers the services from the scope and hands them to a
 * new controller, then fills the controller's profile from the join record and the settings. The
 * services are moved into the controller, so each hook on them must be set before it is
 * constructed. The profile is written afterwards, in place.
 */
#include "room/RoomSessionSetup.h"

#include "core/api/ApiClient.h"
#include "core/api/ServiceProviders.h"
#include "core/async/QtScheduler.h"
#include "core/async/Spawn.h"
#include "core/crash/CrashReporter.h"
#include "core/host/NativeHost.h"
#include "core/host/PermissionService.h"
#include "core/i18n/EnumText.h"
#include "core/records/PendingLeave.h"
#include "core/records/RoomJoinInfo.h"
#include "core/settings/AppSettings.h"
#include "room/RoomSessionController.h"
#include "room/sfu/MediaDevicesProvider.h"
#include "room/sfu/RoomFactory.h"
#include "room/sfu/media/SystemMediaDevices.h"

#include <QPointer>

namespace kv::room {

std::unique_ptr<RoomSessionController> makeRoomSession(core::Scope& scope, const core::RoomJoinInfo& join,
                                                       const core::AppSettings& settings)
{
    core::AuthService& auth = scope.read(core::authServiceProvider);
    const QUrl base = scope.read(core::apiClientProvider).baseUrl();
    RoomSessionController::Services services{scope.read(sfu::roomFactoryProvider), scope.read(core::schedulerProvider),
                                             scope.read(core::nativeHostProvider),
                                             scope.read(core::pendingLeaveProvider)};
    // The client is built when the hook is called, not here. The base address is copied, but auth
    // is held by reference and must outlive every call.
    services.leaveClient = [&auth, base] {
        return std::make_unique<core::ApiClient>(&auth.client(), nullptr, core::ApiClient::Options{base});
    };
    services.devices = &scope.read(sfu::mediaDevicesProvider);
    services.permissions = &scope.read(core::permissionServiceProvider);
    // The microphone meter opens the saved input as this machine's device service knows it.
    if (auto* system = dynamic_cast<sfu::media::SystemMediaDevices*>(services.devices)) {
        // The callback can run after the device service is gone; the guard then reads as null and
        // the fallback below is used.
        QPointer<sfu::media::SystemMediaDevices> guard(system);
        services.host.setMicSources([guard](const QString& id) -> GstElement* {
            if (guard) {
                // An id without a known device falls through to pulsesrc, and to autoaudiosrc if
                // that element cannot be made. The result can still be null when neither plugin is
                // available.
                if (auto source = guard->audioInputSource(id); source && source->device)
                    return gst_device_create_element(source->device.get(), nullptr);
            }
            GstElement* src = gst_element_factory_make("pulsesrc", nullptr);
            return src ? src : gst_element_factory_make("autoaudiosrc", nullptr);
        });
    }
    services.reportError = [](QString text) { core::spawn(core::reportZoneError(std::move(text))); };
    auto session = std::make_unique<RoomSessionController>(std::move(services));

    // This refers to the profile inside the session, so the writes below take effect directly and
    // stay valid when the pointer is returned.
    RoomSessionController::Profile& p = session->profile();
    p.entryEffectsEnabled = settings.entryFx;
    p.myTextColor = settings.fontColor;
    p.myColorKey = join.colorKey();
    p.soundJoinLeave = settings.sndJoinLeave;
    p.soundSpeaker = settings.sndSpeaker;
    p.soundPrivate = settings.sndPrivate;
    p.vibratePrivate = settings.vibPrivate;
    const auto welcome = join.welcomeMessage();
    p.welcomeText = welcome.text;
    p.welcomeBg = welcome.bg;
    p.welcomeFg = welcome.fg;
    p.myEntryEffect = join.entryEffect();
    p.myRoyalEntry = join.royalEntry();
    p.myIsRoyal = join.isRoyal();
    // The policy travels as the enum's name, which acceptIncomingPrivate compares with "none" and
    // "moderators"; renaming those enum values would change who gets through. The length is passed
    // explicitly, so the name need not end in a null.
    p.myPrivatePolicy = QString::fromLatin1(core::enumName(settings.privatePolicy).data(),
                                            qsizetype(core::enumName(settings.privatePolicy).size()));
    // A "guest" with one permission gives true, a "guest" with none gives false, and any other
    // role gives true. In a room limited to moderators, this is the local half of the test in
    // roomAllowsPrivate.
    p.iAmStaffOrPermitted = join.role() != QLatin1String("guest") || !join.permissions().isEmpty();
    p.iAmSupport = join.role() == QLatin1String("support");
    p.myCardDesign = join.cardDesign();
    p.myName = join.myName();
    p.roomPmAccess = join.accessPrivate();
    return session;
}

}  // namespace kv::room
