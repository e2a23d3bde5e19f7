/*
 * Gathers the hand page's wording in one place, so widgets such as HandScoreBoard and
 * HandSeatPanel share it instead of repeating literals. Fixed texts are inline constants, with one
 * object for the whole program; texts that need a name or a number are functions. Several
 * constants are fragments joined directly to numbers, so the spaces at their ends are part of the
 * layout.
 */
#pragma once

#include <QString>

namespace kv::games {

// The hand page's texts.
namespace HandTexts {
inline const QString leave = QStringLiteral("🚪 مغادرة");
inline const QString spectatorsTitle = QStringLiteral("👁️ المتفرّجون");
inline const QString noSpectators = QStringLiteral("لا متفرّجين");
inline const QString pause = QStringLiteral("⏸️");
inline const QString resume = QStringLiteral("▶️");
inline const QString close = QStringLiteral("🛑");
inline const QString lobbyTitle = QStringLiteral("🃏 هاند سعودي");
inline const QString waitingSeats = QStringLiteral("بانتظار اختيار عدد اللاعبين…");
inline const QString sit = QStringLiteral("اجلس");
inline const QString start = QStringLiteral("ابدأ ▶");
// The leading space separates the text from the card count that HandSeatPanel::countTextFor puts
// before it.
inline const QString cardsSuffix = QStringLiteral(" ورقة");
// Stands between two numbers, hence a space at both ends: 9 cards and 45 points read as "9 ورقة ·
// نزل 45".
inline const QString meldedSuffix = QStringLiteral(" ورقة · نزل ");
// Ends in a space because the round number follows at once; HandScoreBoard then adds "/5".
inline const QString roundPrefix = QStringLiteral("الجولة ");
inline const QString pointsSuffix = QStringLiteral(" نقطة");
inline const QString winner = QStringLiteral("🏆 الفائز");
inline const QString playAgain = QStringLiteral("🔁 لعب من جديد");
inline const QString backToRoom = QStringLiteral("العودة للغرفة");
inline const QString cancel = QStringLiteral("إلغاء");
inline const QString confirm = QStringLiteral("تأكيد");
inline const QString leaveTitle = QStringLiteral("مغادرة اللعبة؟");
inline const QString leaveBody = QStringLiteral("يحلّ بوت مكانك ويكمل — وتعود للغرفة.");
inline const QString closeTitle = QStringLiteral("إغلاق اللعبة؟");
// Unlike leaving, where a bot plays on in the seat, closing sends every player out, and the two
// questions must keep that difference plain.
inline const QString closeBody = QStringLiteral("تُغلق ويخرج جميع اللاعبين.");
inline const QString kickBody = QStringLiteral("يحلّ بوت مكانه ويخرج للغرفة.");
inline const QString disconnected = QStringLiteral("انقطع الاتّصال باللعبة");
inline const QString reconnect = QStringLiteral("إعادة الاتّصال");
inline const QString noCards = QStringLiteral("لا أوراق");
inline const QString raiseHere = QStringLiteral("⬆ ارفع هنا");
inline const QString meldHand = QStringLiteral("هاند");
inline const QString meldDown = QStringLiteral("نزول");
inline const QString roundCancelled = QStringLiteral("أُلغيت الجولة (نفد المخزون)");
// Describes the page's mouse gestures in words, so it has to change along with them.
inline const QString secondGestureHint =
    QStringLiteral("نقرة لاختيار الورقة · نقرتان أو زرّ الفأرة الأيمن لرميها (أو إعادة ورقة الأرض)");

[[nodiscard]] QString kickTitle(const QString& name);
[[nodiscard]] QString autoStart(int seconds);
}  // namespace HandTexts

// The notice of a refused move; "below_threshold" names the current threshold.
[[nodiscard]] QString handRejectText(const QString& reason, int threshold);

}  // namespace kv::games
