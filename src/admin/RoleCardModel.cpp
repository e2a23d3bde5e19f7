/*
 * Works out a row's texts, badge and control from a role, the colour choices and the PIN state, so
 * that RoleCard only has to draw them.
 */
#include "admin/RoleCardModel.h"

#include "admin/RoleColorChoices.h"
#include "core/i18n/Translator.h"

namespace kv::admin {

RoleCardModel RoleCardModel::of(const RoomRole& role, const RoleColorChoices& colors, const RolePinState& pin,
                                const core::Translator& t)
{
    RoleCardModel m;
    m.title = role.name();
    const QString key = role.colorKey();
    // Member-code rows have a fixed orange; for the others a missing or malformed hex ends as
    // grey.
    m.badge = role.isMemberCode() ? QColor(0xFF, 0x98, 0x00) : RoleColorChoices::swatchColor(colors.hexOf(key));
    m.crown = role.isMemberCode() || role.isRoyal();
    // Royal is tested before member code. A locked royal role whose colour is named "Gold" reads
    // "👑 Gold · 🔒" when it is not active.
    if (role.isRoyal())
        m.subtitle = QStringLiteral("👑 ") + colors.displayName(key);
    else if (role.isMemberCode())
        m.subtitle = t.tr("orange_role");
    else
        m.subtitle = colors.displayName(key);
    if (role.isActive())
        m.subtitle += QStringLiteral(" · ") + t.tr("active_role");
    if (role.deviceLocked())
        m.subtitle += QStringLiteral(" · 🔒");
    switch (role.actionKind()) {
    case RoomRole::Kind::memberCode:
        // Only this kind depends on the PIN state: without canSet() the row gets no control.
        m.trailing = pin.canSet() ? Trailing::removeMemberCode : Trailing::none;
        break;
    case RoomRole::Kind::royal:
        m.trailing = Trailing::removeRoyal;
        break;
    case RoomRole::Kind::plain:
        m.trailing = Trailing::menu;
        break;
    }
    return m;
}

}  // namespace kv::admin
