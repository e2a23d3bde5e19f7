// Any bytes a game server may send as a frame: the reader gives a frame or a reason, and
// every snapshot reading over what it gave stays within its bounds, never crashing.
#include "games/GameFrame.h"
#include "games/GameSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::games::GameFrame;
using kv::games::GameSnapshot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The array borrows the fuzzer's buffer without copying, so it must not be used after this
    // call returns.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const auto frame = GameFrame::read(input, &why);
    if (!frame) {
        // A refusal has to say why; an empty reason counts as a failure.
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    // The same state is read as three viewers: the frame's own uid, which may be absent, a fixed
    // "a", and nobody.
    for (const auto& uid : {frame->uid, std::optional<QString>(QStringLiteral("a")), std::optional<QString>()}) {
        const GameSnapshot s(frame->state, uid);
        (void)s.status();
        (void)s.turn();
        (void)s.team(QStringLiteral("red"));
        (void)s.isMyTurnByUid();
        (void)s.isMyTurnByPlayerUid();
        (void)s.isPaused();
        (void)s.pausedRemainingMs();
        (void)s.seatCount();
        (void)s.drewThisTurn();
        (void)s.meldThreshold();
        (void)s.fireTop();
        (void)s.firePending();
        (void)s.autoStartAt();
        (void)s.isConfigured();
        (void)s.stockCount();
        (void)s.board();
        if (s.myHand().size() > GameSnapshot::kMaxListItems || s.spectators().size() > GameSnapshot::kMaxListItems ||
            s.seats().size() > GameSnapshot::kMaxListItems)
            std::abort();
        // With no uid there is no "me", so any reading that grants a turn, a team or the manager's
        // role must come out false or empty.
        if (!uid && (s.isManager() || s.isMyTurnByUid() || s.isMyTurnByPlayerUid() || s.myTeam()))
            std::abort();
        (void)s.nameOf(QStringLiteral("a"));
        // An empty id has no player to match for certain, yet whatever name comes back must keep
        // the text limit.
        if (s.nameOf(QString()).size() > GameSnapshot::kMaxTextChars)
            std::abort();
    }
    return 0;
}
