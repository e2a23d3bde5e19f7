// Any bytes a server may send as an entry answer: the join record reads every key with its
// default or its value and never crashes.
#include "core/records/RoomJoinInfo.h"
#include "room/screen/RejoinAnswer.h"
#include "room/screen/RoleColors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kv::core::RoomJoinInfo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject answer = QJsonDocument::fromJson(input).object();
    for (auto path : {RoomJoinInfo::Path::guest, RoomJoinInfo::Path::login}) {
        const RoomJoinInfo j = RoomJoinInfo::fromAnswer(path, answer, QStringLiteral("room"), QStringLiteral("me"), std::nullopt);
        if (j.map().size() != (path == RoomJoinInfo::Path::guest ? 19 : 20))
            std::abort();
        if (j.canConnect() && (j.token().isEmpty() || !j.url()))
            std::abort();
        if (j.role().isEmpty() && !answer.value(QLatin1String("role")).isString())
            std::abort();
        (void)j.permissions();
        (void)j.welcomeMessage();
        (void)j.barColors();
        (void)j.nowPlaying();
        (void)j.blocks();
        (void)j.accessCamera();
        (void)j.background();
        (void)j.lockMode();
        (void)j.entryEffect();
        (void)RoomJoinInfo::fromExtra(j.toExtra()).roomName();
    }
    // The rejoin answer and the "/role-colors" rows come from the same server.
    const kv::room::RejoinAnswer rejoin = kv::room::RejoinAnswer::fromJson(answer);
    if (rejoin.canConnect() && (!rejoin.url || !rejoin.token || rejoin.token->isEmpty()))
        std::abort();
    if (const auto rows = kv::room::readRoleColorRows(QJsonDocument::fromJson(input).array())) {
        const kv::room::RoleColors colors = kv::room::parseRoleColors(*rows);
        for (const auto& row : *rows)
            (void)colors.colorOrStaff(row.value(QStringLiteral("key")));
    }
    return 0;
}
