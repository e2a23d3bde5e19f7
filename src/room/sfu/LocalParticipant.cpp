/*
 * Default media operations for a participant without media: each fails with an SfuError naming
 * what was asked for.
 */
#include "room/sfu/LocalParticipant.h"

#include "room/sfu/SfuError.h"

namespace kv::room::sfu {

LocalParticipant::~LocalParticipant() = default;

QCoro::Task<> LocalParticipant::setMicrophoneEnabled(bool, AudioCaptureOptions)
{
    throw mediaNotAvailable(QStringLiteral("microphone"));
    // Never reached, but a co_return makes this a coroutine, so the error surfaces when the task
    // is awaited, not at the call.
    co_return;
}

QCoro::Task<Track*> LocalParticipant::createCameraTrack(CameraCaptureOptions)
{
    throw mediaNotAvailable(QStringLiteral("camera"));
    co_return nullptr;
}

QCoro::Task<Publication*> LocalParticipant::publishVideoTrack(Track*, VideoPublishOptions)
{
    throw mediaNotAvailable(QStringLiteral("camera publish"));
    co_return nullptr;
}

QCoro::Task<> LocalParticipant::unpublishTrack(QString)
{
    throw mediaNotAvailable(QStringLiteral("unpublish"));
    co_return;
}

}  // namespace kv::room::sfu
