// Any bytes as a role list, a role-PIN state and a member-code lookup answer: the card texts and
// the guard's decision follow their rules, and nothing crashes.
#include "admin/ModerationAnswer.h"
#include "admin/OrangeLookupAnswer.h"
#include "admin/RoleCardModel.h"
#include "admin/RoleColorChoices.h"
#include "admin/RolePinRules.h"
#include "admin/RolePinState.h"
#include "admin/RoomRole.h"
#include "core/i18n/Translator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QJsonValue decode(const QByteArray& part)
{
    const QJsonDocument doc = QJsonDocument::fromJson(part);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Three parts split by NUL bytes: the role list, the colour rows, the PIN state and lookup.
    const QByteArray input = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const auto roles = kv::admin::RoomRole::listOf(decode(parts.value(0)));
    const auto colorRows = kv::room::readRoleColorRows(decode(parts.value(1)));
    const kv::admin::RoleColorChoices colors(colorRows.value_or(QList<kv::room::RoleColorRow>{}));
    const QJsonObject other = decode(parts.value(2)).toObject();
    const kv::admin::RolePinState pin{other};
    const kv::admin::OrangeLookupAnswer lookup{other};
    const kv::core::Translator t(kv::core::AppLang::en);

    using Guard = kv::admin::RolePinState::Guard;
    const Guard g = pin.guard();
    if (pin.exempt() != (g == Guard::runWithoutPin))
        std::abort();
    if (!pin.exempt() && pin.isSet() != (g == Guard::askPin))
        std::abort();
    (void)lookup.name();
    (void)lookup.roomName();
    (void)lookup.isFree();

    if (roles) {
        for (const kv::admin::RoomRole& role : *roles) {
            const auto card = kv::admin::RoleCardModel::of(role, colors, pin, t);
            if (card.title != role.name() || card.badge.alpha() != 255)
                std::abort();
            // A member-code row's control needs canSet; a plain row always has its menu.
            using T = kv::admin::RoleCardModel::Trailing;
            if (role.isMemberCode() && card.trailing != (pin.canSet() ? T::removeMemberCode : T::none))
                std::abort();
            if (!role.isMemberCode() && !role.isRoyal() && card.trailing != T::menu)
                std::abort();
            (void)colors.defaultPermissions(role.colorKey());
        }
    }
    const kv::admin::ModerationAnswer answer{int(size % 600), other, false};
    (void)kv::admin::RolePinRules::reasonWithAttempts(answer, t);
    return 0;
}
