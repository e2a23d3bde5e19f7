/*
 * Builds the hand page's texts that depend on a value and turns a refusal's reason code into a
 * notice. Codes with a fixed notice come from a table, one code is worded with the threshold, and
 * the rest share a general message.
 */
#include "games/hand/HandTexts.h"

#include <QHash>

namespace kv::games {

QString HandTexts::kickTitle(const QString& name) { return QStringLiteral("طرد «") + name + QStringLiteral("»؟"); }

QString HandTexts::autoStart(int seconds)
{
    return QStringLiteral("تبدأ خلال ") + QString::number(seconds) + QStringLiteral("…");
}

QString handRejectText(const QString& reason, int threshold)
{
    // Filled once, on the first call, and shared by later ones.
    static const QHash<QString, QString> texts{
        {QStringLiteral("not_your_turn"), QStringLiteral("ليس دورك")},
        {QStringLiteral("must_draw_first"), QStringLiteral("اسحب ورقة أوّلًا")},
        {QStringLiteral("already_drew"), QStringLiteral("سحبتَ في هذا الدور")},
        {QStringLiteral("invalid_meld"), QStringLiteral("تشكيلة غير صحيحة")},
        {QStringLiteral("must_meld_first"), QStringLiteral("انزل أوّلًا قبل الإضافة")},
        {QStringLiteral("keep_one_to_discard"), QStringLiteral("أبقِ ورقة واحدة لرميها")},
        {QStringLiteral("set_needs_four"), QStringLiteral("لأخذ الجوكر أكمل المجموعة أربعة أنواع")},
        {QStringLiteral("joker_not_replaced"), QStringLiteral("الورقة لا تحلّ محلّ الجوكر")},
        {QStringLiteral("not_in_hand"), QStringLiteral("الأوراق ليست في يدك")},
        {QStringLiteral("paused"), QStringLiteral("المباراة موقوفة مؤقّتًا")},
        {QStringLiteral("not_host"), QStringLiteral("المدير وحده")},
    };
    // Kept out of the static table, which would freeze the threshold of the first call into the
    // text.
    if (reason == QLatin1String("below_threshold"))
        return QStringLiteral("نزولك أقلّ من العتبة (") + QString::number(threshold) + QStringLiteral(")");
    // An unlisted or empty reason still gives the user a notice rather than a blank or the raw
    // code.
    return texts.value(reason, QStringLiteral("تعذّر تنفيذ الطلب"));
}

}  // namespace kv::games
