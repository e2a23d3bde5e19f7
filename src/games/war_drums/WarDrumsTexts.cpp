/*
 * Maps refusal codes and removal notices to the Arabic sentences shown to the player.
 */
#include "games/war_drums/WarDrumsTexts.h"

namespace kv::games {

QString warDrumsRejectText(const QString& reason)
{
    // Codes are matched exactly, case included. Both "empty team" codes share one sentence, and a
    // code not listed here gets the general refusal at the end.
    static const std::pair<const char*, const char*> kTexts[] = {
        {"not_your_turn", "ليس دورك"},
        {"already_revealed", "هذه الخليّة مفتوحة"},
        {"red_empty", "كلّ فريق يحتاج لاعبًا واحدًا على الأقلّ"},
        {"blue_empty", "كلّ فريق يحتاج لاعبًا واحدًا على الأقلّ"},
        {"not_host", "المدير وحده يبدأ المباراة"},
        {"no_switch_while_playing", "لا يمكن تغيير الفريق أثناء المباراة"},
        {"banned", "أنت محظور من هذه اللعبة"},
        {"paused", "المباراة موقوفة مؤقّتًا"},
        {"already_joined", "أنت في هذا الفريق أصلًا"},
    };
    for (const auto& [key, text] : kTexts) {
        if (reason == QLatin1String(key))
            return QString::fromUtf8(text);
    }
    return QStringLiteral("تعذّر تنفيذ الطلب");
}

QString warDrumsRemovalText(WdNoticeKind kind, bool aboutMe, const QString& name)
{
    // The name is used only when the notice is about somebody else. Every kind other than kicked
    // takes the ban wording, so a new kind needs its own branch.
    if (kind == WdNoticeKind::kicked)
        return aboutMe ? QStringLiteral("طردك المشرف — أنت متفرّج الآن") : QStringLiteral("طُرد ") + name + QStringLiteral(" من المباراة");
    return aboutMe ? QStringLiteral("حظرك مشرف اللعبة") : QStringLiteral("حُظر ") + name + QStringLiteral(" من اللعبة");
}

}  // namespace kv::games
