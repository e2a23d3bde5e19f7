/*
 * Supplies the wording the ludo page shows: constant labels defined once, plus two lookups that
 * turn a refusal reason or a finishing place into text. The lookups keep no state, and both end in
 * a fallback, so a caller gets something to show for any input.
 */
#include "games/ludo/page/LudoTexts.h"

namespace kv::games {

// These are static objects, so the static initialiser of another source file must not read them:
// the order between files is not fixed.
const QString LudoTexts::title = QStringLiteral("🎲 لودو");
const QString LudoTexts::leave = QStringLiteral("خروج");
const QString LudoTexts::minimize = QStringLiteral("تصغير");
const QString LudoTexts::presence = QStringLiteral("المتواجدون");
const QString LudoTexts::pause = QStringLiteral("إيقاف مؤقّت");
const QString LudoTexts::resume = QStringLiteral("استئناف");
const QString LudoTexts::connecting = QStringLiteral("يتّصل…");
const QString LudoTexts::yourRoll = QStringLiteral("دورك — اضغط النرد");
const QString LudoTexts::pickPawn = QStringLiteral("اختر بيدقًا");
const QString LudoTexts::watching = QStringLiteral("أنت تشاهد");
const QString LudoTexts::sit = QStringLiteral("اجلس");
const QString LudoTexts::absent = QStringLiteral("غائب");
const QString LudoTexts::paused = QStringLiteral("⏸️ موقوفة مؤقّتًا");
const QString LudoTexts::disconnected = QStringLiteral("انقطع الاتّصال باللعبة");
const QString LudoTexts::reconnect = QStringLiteral("إعادة الاتّصال");
const QString LudoTexts::captured = QStringLiteral("💥 أُكل بيدق!");
const QString LudoTexts::reachedHome = QStringLiteral("🏠 بيدق وصل المركز");
const QString LudoTexts::kickedOut = QStringLiteral("أخرجك المشرف من اللعبة");
const QString LudoTexts::hostEnded = QStringLiteral("أنهى المشرف اللعبة");

QString ludoRejectText(const QJsonValue& reason)
{
    // toString() gives an empty string for a value that is not a JSON string, so a missing or
    // numeric reason drops through to the last return.
    const QString r = reason.toString();
    if (r == QLatin1String("not_your_turn"))
        return QStringLiteral("ليس دورك");
    if (r == QLatin1String("paused"))
        return QStringLiteral("المباراة موقوفة مؤقّتًا");
    if (r == QLatin1String("not_host"))
        return QStringLiteral("المدير وحده");
    if (r == QLatin1String("seat_taken"))
        return QStringLiteral("المقعد مشغول");
    if (r == QLatin1String("need_one_player"))
        return QStringLiteral("اجلس في مقعد أوّلًا");
    if (r == QLatin1String("illegal_move"))
        return QStringLiteral("حركة غير ممكنة");
    // Either phase mismatch gets the same short wait text.
    if (r == QLatin1String("not_roll_phase") || r == QLatin1String("not_move_phase"))
        return QStringLiteral("انتظر لحظة");
    return QStringLiteral("تعذّر تنفيذ الطلب");
}

QString ludoMedal(int place)
{
    switch (place) {
    case 1: return QStringLiteral("🥇");
    case 2: return QStringLiteral("🥈");
    case 3: return QStringLiteral("🥉");
    // Fourth place and later land here, and so does 0 or a negative number.
    default: return QStringLiteral("🏁");
    }
}

}  // namespace kv::games
