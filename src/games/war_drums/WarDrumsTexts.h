/*
 * Declares the two text functions and holds the page's fixed Arabic strings as constants. They are
 * UTF-8 char arrays, so they have to pass through QString::fromUtf8, as the turn badge does; a
 * Latin-1 conversion would garble them. Some are whole sentences and others are pieces to be
 * joined with a name or a number, recognisable by a space or an open bracket at one end.
 */
#pragma once

#include "games/GameEnums.h"

#include <QString>

namespace kv::games {

// The refusal text of a "rejected" reason.
[[nodiscard]] QString warDrumsRejectText(const QString& reason);
// The removal notice: about me, or about another member by name.
[[nodiscard]] QString warDrumsRemovalText(WdNoticeKind kind, bool aboutMe, const QString& name);

namespace wd_texts {
inline constexpr char connecting[] = "يتّصل باللعبة…";
inline constexpr char waitingState[] = "ينتظر الحالة…";
inline constexpr char closed[] = "انقطع الاتّصال";
inline constexpr char failed[] = "تعذّر الاتّصال باللعبة";
inline constexpr char reconnect[] = "معاودة الاتصال";
inline constexpr char myTurn[] = "🎯 دورك — اختر رقمًا";
// Ends in a space, so a name can follow directly.
inline constexpr char turnOf[] = "دور ";
inline constexpr char noPlayers[] = "لا لاعبين";
inline constexpr char joinRed[] = "🔴 الأحمر";
inline constexpr char joinBlue[] = "🔵 الأزرق";
inline constexpr char leaveTeam[] = "🚪 مغادرة الفريق";
inline constexpr char start[] = "▶️ ابدأ";
inline constexpr char newMatch[] = "🔄 مباراة جديدة";
inline constexpr char closeGame[] = "🛑 إغلاق اللعبة";
inline constexpr char endMatch[] = "⏹️ إنهاء";
// Ends in an open bracket: whoever uses it adds the content and the closing bracket, for example 3
// and ")". The title below follows the same pattern.
inline constexpr char spectatorsButton[] = "📋 المشاهدون (";
inline constexpr char spectatorsTitle[] = "المشاهدون (";
inline constexpr char noSpectators[] = "لا مشاهدين حاليًّا";
inline constexpr char kick[] = "طرد من المباراة";
inline constexpr char kickHint[] = "يصبح متفرّجًا · يعود في مباراة تالية إن أراد";
inline constexpr char ban[] = "حظر من اللعبة";
inline constexpr char banHint[] = "يخرج نهائيًّا · لا يعود حتّى تُغلق اللعبة وتُفتح جديدة";
inline constexpr char banTitle[] = "حظر اللاعب؟";
// Starts with a space because it continues a sentence that begins with the player's name.
inline constexpr char banBody[] = " سيخرج من اللعبة ولن يعود حتّى تُغلق اللعبة وتُفتح جديدة.";
inline constexpr char cancel[] = "إلغاء";
inline constexpr char banYes[] = "حظر";
inline constexpr char minimize[] = "تصغير";
inline constexpr char leave[] = "خروج";
inline constexpr char leaveTitle[] = "الخروج من اللعبة؟";
inline constexpr char leaveBody[] = "ستخرج من فريقك. تستطيع العودة بالانضمام ما دامت المباراة جارية.";
inline constexpr char pauseTip[] = "إيقاف مؤقّت";
inline constexpr char resumeTip[] = "استئناف المباراة";
inline constexpr char resume[] = "استئناف";
// Same wording as the "paused" entry in warDrumsRejectText, but a separate copy; change both
// together.
inline constexpr char pausedVeil[] = "المباراة موقوفة مؤقّتًا";
inline constexpr char hostEnded[] = "🛑 أنهى المشرف اللعبة";
inline constexpr char draw[] = "🤝 تعادل";
inline constexpr char won[] = "🏆 فاز ";
inline constexpr char gameClosedSnack[] = "أنهى المشرف اللعبة";
// Repeats the sentence warDrumsRemovalText gives for a ban about oneself, so the two should stay
// equal.
inline constexpr char bannedSnack[] = "حظرك مشرف اللعبة";
inline constexpr char joinedTeam[] = "دخل اللعبة";
inline constexpr char watching[] = "يشاهد الآن";
// No trailing space, unlike turnOf, because the badge draws the name on a line of its own.
inline constexpr char badgeTurn[] = "🥁 دور";
}  // namespace wd_texts

}  // namespace kv::games
