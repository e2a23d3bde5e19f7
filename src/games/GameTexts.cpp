/*
 * Holds the fixed texts of the game launch and picks one for a refusal reason or a game kind by
 * exact comparison, with a generic text at the end of each choice.
 */
#include "games/GameTexts.h"

namespace kv::games {

// The order of initialization between source files is not fixed, so static initializers elsewhere
// must not read these texts.
const QString GameTexts::opened = QStringLiteral("شُغّلت اللعبة — ادخلها من الشريط أعلى الدردشة");
const QString GameTexts::closed = QStringLiteral("أُغلقت اللعبة");
const QString GameTexts::closeFailed = QStringLiteral("تعذّر الإغلاق");
const QString GameTexts::notConfigured = QStringLiteral("خدمة الألعاب غير مهيّأة بعد");
const QString GameTexts::unavailablePage = QStringLiteral("اللعبة غير متاحة بعد");

QString gameErrorText(const QJsonValue& reason)
{
    // A reason that is missing or not text becomes empty here, matches no case and ends at the
    // generic message.
    const QString r = reason.isString() ? reason.toString() : QString();
    if (r == QLatin1String("forbidden"))
        return QStringLiteral("لا تملك صلاحيّة تشغيل الألعاب");
    if (r == QLatin1String("room_busy"))
        return QStringLiteral("توجد لعبة أخرى جارية في الغرفة");
    if (r == QLatin1String("no_active_game"))
        return QStringLiteral("لا توجد لعبة جارية");
    if (r == QLatin1String("game_not_allowed_here"))
        return QStringLiteral("هذه اللعبة غير متاحة في هذه الغرفة");
    if (r == QLatin1String("not_in_room"))
        return QStringLiteral("يجب دخول الغرفة أوّلًا للّعب");
    if (r == QLatin1String("unknown_game"))
        return QStringLiteral("لعبة غير معروفة");
    return QStringLiteral("تعذّر فتح اللعبة");
}

// The comparison minds the case: warDrums has its own title, wardrums gets the generic one.
QString gameTitle(const QString& kind)
{
    if (kind == QLatin1String("warDrums"))
        return QStringLiteral("طبول الحرب");
    if (kind == QLatin1String("hand"))
        return QStringLiteral("الهاند");
    if (kind == QLatin1String("ludo"))
        return QStringLiteral("لودو");
    return QStringLiteral("لعبة");
}

}  // namespace kv::games
