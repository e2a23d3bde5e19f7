/*
 * Checks the translation table and the Translator that reads it. Fixed rows are compared word for
 * word in four languages, server reasons are mapped to keys and then to text, and each lookup has
 * a defined answer for a key it does not find. The last cases walk the whole table and check keys,
 * placeholders and line breaks, so a new row is covered by them without being named here.
 * Languages are addressed by number through a cast to AppLang, which ties the order of the enum to
 * the order of the texts in a row.
 */
#include "core/i18n/TranslationTable.h"
#include "core/i18n/Translator.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cctype>

namespace {

using kv::core::AppLang;
using kv::core::Translator;

// The texts stand in the order Arabic, English, Chinese, French. The same index is cast to
// AppLang, so the two orders have to agree.
struct FixedRow {
    const char* key;
    const char* text[4];
};

// Rows whose four texts are fixed by the product, exactly as they must show.
const FixedRow kFixedRows[] = {
    {"app_name", {"غرف صوتية", "Rovod Iruvi", "语音房间", "Salons vocaux"}},
    {"loading", {"جارٍ التحميل…", "Loading…", "加载中…", "Chargement…"}},
    {"retry", {"إعادة المحاولة", "Retry", "重试", "Réessayer"}},
    {"start_failed", {"تعذّر البدء", "Could not start", "启动失败", "Impossible de démarrer"}},
    {"ok", {"حسناً", "OK", "好", "OK"}},
    {"cancel", {"إلغاء", "Cancel", "取消", "Annuler"}},
    {"close", {"إغلاق", "Close", "关闭", "Fermer"}},
    {"confirm", {"تأكيد", "Confirm", "确认", "Confirmer"}},
    {"save", {"حفظ", "Save", "保存", "Enregistrer"}},
    {"saved", {"حُفِظ ✓", "Saved ✓", "已保存 ✓", "Enregistré ✓"}},
    {"action_failed", {"تعذّر الإجراء", "Action failed", "操作失败", "Action impossible"}},
    {"send_failed", {"تعذّر إرسال الرسالة — حاول ثانيةً.", "Couldn’t send the message — try again.", "消息发送失败 — 请重试。", "Échec de l’envoi — réessayez."}},
    {"no_internet_title", {"انقطع الاتصال بالإنترنت", "No internet connection", "网络连接已断开", "Connexion Internet perdue"}},
    {"no_internet_body", {"تحقّق من الواي‑فاي أو بيانات الجوّال ثمّ أعد المحاولة.", "Check your Wi‑Fi or mobile data, then try again.", "请检查 Wi‑Fi 或移动数据后重试。", "Vérifiez votre Wi‑Fi ou vos données mobiles, puis réessayez."}},
    {"reconnect", {"معاودة الاتصال", "Reconnect", "重新连接", "Reconnecter"}},
    {"reconnecting", {"يُعيد الاتصال…", "Reconnecting…", "正在重新连接…", "Reconnexion…"}},
    {"name_required", {"الاسم مطلوب", "Name required", "需要名字", "Nom requis"}},
    {"entering", {"جارٍ الدخول…", "Entering…", "进入中…", "Connexion…"}},
    {"err_room_suspended", {"الغرفة موقوفة مؤقّتاً من الإدارة — لا يمكن الدخول حالياً.", "The room is temporarily suspended by admin — cannot join now.", "房间已被管理员暂时停用——目前无法加入。", "Le salon est temporairement suspendu par l’administration — impossible de le rejoindre pour le moment."}},
    {"err_room_expired", {"هذه الغرفة انتهى اشتراكها", "This room's subscription has expired", "此房间的订阅已到期", "L’abonnement de ce salon a expiré"}},
    {"err_name_reserved", {"هذا الاسم محجوز — اختر اسماً آخر.", "This name is reserved — pick another.", "此名称已被保留——请换一个。", "Ce nom est réservé — choisissez-en un autre."}},
    {"err_name_reserved_paid", {"هذا الاسم محجوز لعضويّة مدفوعة.", "This name is reserved for a paid membership.", "此名称为付费会员保留。", "Ce nom est réservé à un abonnement payant."}},
    {"err_name_reserved_mod", {"هذا الاسم محجوز لمشرف الغرفة.", "This name is reserved for a room moderator.", "此名称为房间管理员保留。", "Ce nom est réservé à un modérateur du salon."}},
    {"err_name_in_use", {"هذا الاسم مستخدم حالياً في الغرفة — لا يمكن الدخول به من جهازين.", "This name is currently in use in the room — cannot join from two devices.", "此名称当前正在房间中使用——无法从两台设备加入。", "Ce nom est déjà utilisé dans le salon — impossible de se connecter depuis deux appareils."}},
    {"err_banned_room", {"أنت محظور من دخول هذه الغرفة", "You are banned from this room", "你被禁止进入此房间", "Vous êtes banni de ce salon"}},
    {"err_banned_global_hint", {"أنت محظور عالميًّا. يمكنك دخول غرفة الدعم الفنّي فقط للتواصل مع الإدارة.", "You are globally banned. You may only enter the support room to contact the administration.", "你已被全局封禁。你只能进入客服房间与管理员联系。", "Vous êtes banni globalement. Vous ne pouvez entrer que dans le salon du support pour contacter l’administration."}},
    {"err_account_in_use_title", {"الحساب مُستخدَم على جهاز آخر", "Account in use on another device", "账号已在其他设备使用", "Compte utilisé sur un autre appareil"}},
    {"err_account_in_use_body", {"هذا البريد مسجَّل دخوله من جهاز آخر. اخرج من الغرفة هناك ثمّ أعد المحاولة.", "This email is signed in on another device. Leave the room there, then try again.", "该邮箱已在其他设备登录。请先在那台设备退出房间，然后重试。", "Cet e-mail est connecté sur un autre appareil. Quittez le salon là-bas, puis réessayez."}},
    {"room_locked_msg", {"الغرفة مقفلة", "The room is locked", "房间已锁定", "Le salon est verrouillé"}},
    {"room_code_title", {"أدخل رمز الغرفة", "Enter room code", "输入房间密码", "Saisissez le code du salon"}},
    {"room_wrong_code", {"الرمز خاطئ، حاول مجدّداً", "Wrong code, try again", "密码错误，请重试", "Code incorrect, réessayez"}},
    {"room_disconnected", {"انقطع الاتصال بالغرفة", "Disconnected from room", "已与房间断开连接", "Déconnecté du salon"}},
    {"rejoin_room", {"إعادة الدخول", "Rejoin", "重新加入", "Rejoindre"}},
    {"leave", {"مغادرة", "Leave", "离开", "Quitter"}},
    {"leave_confirm_body", {"هل تريد الخروج من الغرفة؟", "Do you want to exit the room?", "你想退出房间吗？", "Voulez-vous quitter le salon ?"}},
    {"session_replaced", {"تمّ الدخول بحسابك من جهاز آخر، فأُخرجت من الغرفة.", "Your account signed in on another device, so you were removed from the room.", "您的账号已在另一台设备登录，您已被移出房间。", "Votre compte s’est connecté sur un autre appareil ; vous avez quitté le salon."}},
    {"evacuated_by_admin", {"تم طردك من الغرفة من إدارة التطبيق", "You were removed from the room by the app administration", "你已被应用管理方移出房间", "Vous avez été expulsé du salon par l'administration de l'application"}},
    {"you_were_kicked", {"تم طردك من الغرفة", "You were kicked", "你已被踢出", "Vous avez été expulsé"}},
    {"you_were_banned", {"تم حظرك من الغرفة", "You were banned", "你已被封禁", "Vous avez été banni"}},
    {"rocket_cooldown", {"انتظر {m} دقيقة قبل إطلاق صاروخ آخر", "Wait {m} min before firing another rocket", "请等待 {m} 分钟后再发射火箭", "Attendez {m} min avant de lancer une autre fusée"}},
    {"rocket_fired_by", {"أطلق {name} صاروخاً", "{name} fired a rocket", "{name} 发射了火箭", "{name} a lancé une fusée"}},
    {"sub_warn", {"⏳ تنبيه: {what} ينتهي بعد {n} يوم — جدّد قبل الانقطاع", "⏳ Notice: {what} expires in {n} day(s) — renew before it ends", "⏳ 提醒：{what} 将在 {n} 天后到期——请及时续订", "⏳ Rappel : {what} expire dans {n} jour(s) — renouvelez avant la coupure"}},
    {"fg_title", {"أنت في غرفة {room}", "You are in {room}", "你在 {room} 房间", "Vous êtes dans {room}"}},
    {"welcome_title", {"مرحبًا بك في KAVELUND", "Welcome to KAVELUND", "欢迎使用 KAVELUND", "Bienvenue sur KAVELUND"}},
    {"update_required_title", {"يتوفّر تحديث إلزاميّ", "Mandatory update available", "有必须安装的更新", "Mise à jour obligatoire disponible"}},
    {"country_blocked_title", {"التطبيق غير متاح في منطقتك", "App unavailable in your region", "应用在您所在地区不可用", "Application indisponible dans votre région"}},
};

// Prints the key in a failure instead of the bytes of the pointers.
void PrintTo(const FixedRow& r, std::ostream* os) { *os << r.key; }

class FixedRows : public ::testing::TestWithParam<FixedRow> {};

TEST_P(FixedRows, ComeBackExactlyInEveryLanguage)
{
    for (int lang = 0; lang < 4; ++lang) {
        // A translator is made for each language from its number. On a failure the key and the
        // number show which of the four texts is wrong.
        EXPECT_EQ(Translator(static_cast<AppLang>(lang)).tr(GetParam().key), QString::fromUtf8(GetParam().text[lang]))
            << GetParam().key << " lang " << lang;
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so any other character of
// a key becomes an underscore; "a.b" would become "a_b". Two keys that differ only in such a
// character would end up with the same name, which is not allowed.
INSTANTIATE_TEST_SUITE_P(Table, FixedRows, ::testing::ValuesIn(kFixedRows), [](const auto& info) {
    std::string n = info.param.key;
    for (char& ch : n) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return n;
});

// A reason as the server sends it and the table key whose text the user has to see.
struct ReasonRow {
    const char* reason;
    const char* key;
};

// Several reasons may share a key: "forbidden" and "no_permission" give the same sentence, as do
// "self" and "cannot_act_on_self". The key cannot be derived from the reason by adding "err_":
// "in_other_room" goes to "err_orange_in_other_room", and some PIN reasons use keys that begin
// with "role_".
const ReasonRow kReasons[] = {
    {"no_permission", "err_no_permission"},
    {"forbidden", "err_no_permission"},
    {"hierarchy", "err_hierarchy"},
    {"self", "err_self"},
    {"cannot_act_on_self", "err_self"},
    {"guest_not_bannable", "err_guest_not_bannable"},
    {"invalid_target", "err_invalid_target"},
    {"missing_fields", "err_missing_fields"},
    {"name_taken", "err_name_taken"},
    {"name_reserved", "err_name_reserved"},
    {"unknown_color", "err_unknown_color"},
    {"reserved_color", "err_reserved_color"},
    {"exceeds_color", "err_exceeds_color"},
    {"quota_exceeded", "err_quota_exceeded"},
    {"orange_protected", "err_orange_protected"},
    {"in_other_room", "err_orange_in_other_room"},
    {"already_here", "err_orange_already_here"},
    {"orange_already_elsewhere", "err_orange_in_other_room"},
    {"not_found", "err_not_found"},
    {"busy", "err_busy"},
    {"wrong_password", "err_wrong_password"},
    {"device_locked", "err_device_locked"},
    {"device_required", "err_device_required"},
    {"pin_required", "err_pin_required"},
    {"pin_wrong", "err_pin_wrong"},
    {"pin_locked", "err_pin_locked"},
    {"pin_not_set", "role_pin_not_set"},
    {"pin_invalid", "role_pin_invalid"},
    {"old_pin_required", "role_pin_old_required"},
};

TEST(ServerError, MapsEveryReasonToItsKey)
{
    for (int lang = 0; lang < 4; ++lang) {
        const Translator t(static_cast<AppLang>(lang));
        for (const ReasonRow& r : kReasons) {
            // Needed before the comparison: tr() returns the key itself when there is no row, so
            // with a missing key both sides could show the same raw key and still be equal.
            ASSERT_TRUE(Translator::hasKey(QString::fromLatin1(r.key))) << r.key;
            EXPECT_EQ(t.serverError(QString::fromLatin1(r.reason)), t.tr(r.key)) << r.reason;
        }
    }
}

// An unknown reason is not hidden: it is added after the general sentence and a colon, so that the
// user can report it.
TEST(ServerError, UnknownOrMissingReasonFallsBackToActionFailed)
{
    const Translator en(AppLang::en);
    EXPECT_EQ(en.serverError(QStringLiteral("forbidden")), en.tr("err_no_permission"));
    EXPECT_EQ(en.serverError(QStringLiteral("weird_code")), "Action failed: weird_code");
    // An invalid QVariant leaves the part after the colon empty, but the colon and the space
    // remain.
    EXPECT_EQ(en.serverError(QVariant()), "Action failed: ");
    // The reason need not be a string; a number is shown as its digits.
    EXPECT_EQ(en.serverError(42), "Action failed: 42");
    EXPECT_EQ(en.serverError(QStringLiteral("Forbidden")), "Action failed: Forbidden") << "compared exactly";
    EXPECT_EQ(Translator(AppLang::ar).serverError(QVariant()), QStringLiteral("تعذّر الإجراء: "));
}

// A missing row shows up as its own key on the screen instead of as an empty text.
TEST(Translator, MissingKeyGivesTheKey)
{
    EXPECT_EQ(Translator(AppLang::fr).tr("no_such_key"), "no_such_key");
    EXPECT_EQ(Translator(AppLang::ar).tr(""), "");
    // 7 lies outside the four languages. The lookup must not read past the end of a row, so it
    // gives the key although the row exists.
    EXPECT_EQ(Translator(static_cast<AppLang>(7)).tr("app_name"), "app_name") << "no such language";
}

// Arabic is the one language here that runs from right to left.
TEST(Translator, DirectionAndLocales)
{
    EXPECT_EQ(Translator(AppLang::ar).textDirection(), Qt::RightToLeft);
    EXPECT_EQ(Translator(AppLang::en).textDirection(), Qt::LeftToRight);
    EXPECT_EQ(Translator(AppLang::zh).textDirection(), Qt::LeftToRight);
    EXPECT_EQ(Translator(AppLang::fr).textDirection(), Qt::LeftToRight);
    EXPECT_EQ(Translator::localeCode(AppLang::zh), "zh");
}

TEST(Translator, PermissionAndCardLabels)
{
    const Translator en(AppLang::en);
    // The permission name is looked up with "perm." in front of it, and the label is that row's
    // text.
    EXPECT_EQ(en.permissionLabel("mic.kick"), en.tr("perm.mic.kick"));
    // Shows that the row really exists, because an unknown permission such as "no.such" gives back
    // its own name.
    EXPECT_NE(en.permissionLabel("mic.kick"), "mic.kick");
    EXPECT_EQ(en.permissionLabel("no.such"), "no.such");
    // The card id is looked up with "card_" in front. When there is a row, the second argument "x"
    // is ignored.
    EXPECT_EQ(en.cardLabel("royal-aurora", "x"), en.tr("card_royal-aurora"));
    EXPECT_EQ(en.cardLabel("nope", "Fallback"), "Fallback");
    // With no row and an empty fallback the id is shown, so a label is not left blank.
    EXPECT_EQ(en.cardLabel("nope", ""), "nope");
}

// Collects the placeholders of a text, such as {what} and {n} for "sub_warn". Only lower-case
// letters between braces count. Being a set, the result ignores order and repeats, so a
// translation may move a placeholder within its sentence.
QSet<QString> placeholders(const QString& text)
{
    // Static, so the pattern is built on the first call and reused for the thousands of texts
    // checked below.
    static const QRegularExpression re(QStringLiteral("\\{[a-z]+\\}"));
    QSet<QString> out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out.insert(it.next().captured());
    return out;
}

TEST(TranslationTable, EveryKeyOnceWithFourTextsAndAgreeingPlaceholders)
{
    // The placeholders each caller fills; no other text may carry one.
    const QHash<QString, QSet<QString>> filled = {
        {"rocket_cooldown", {"{m}"}},
        {"rocket_fired_by", {"{name}"}},
        {"sub_warn", {"{what}", "{n}"}},
        {"fg_title", {"{room}"}},
    };
    const auto rows = kv::core::translationRows();
    // The exact number of rows, so adding or removing one means changing it here too.
    EXPECT_EQ(rows.size(), 759u);  // with the four error sentences users see for a failure
    QSet<QString> seen;
    // Dots and hyphens are allowed because keys such as "perm.mic.kick" and "card_royal-aurora"
    // contain names from elsewhere.
    const QRegularExpression keyForm(QStringLiteral("^[a-z0-9_.-]+$"));
    for (const auto& row : rows) {
        const QString key = QString::fromUtf8(row.key);
        EXPECT_FALSE(seen.contains(key)) << "duplicate " << row.key;
        seen.insert(key);
        EXPECT_TRUE(keyForm.match(key).hasMatch()) << row.key;
        for (int lang = 0; lang < 4; ++lang) {
            const QString text = QString::fromUtf8(row.text[lang]);
            // Trimmed first, so a text made only of spaces counts as missing.
            EXPECT_FALSE(text.trimmed().isEmpty()) << row.key << " lang " << lang;
            // For a key that is not in the list, value() gives an empty set, so any placeholder in
            // its text fails. For a listed key all four languages have to carry exactly the same
            // set.
            EXPECT_EQ(placeholders(text), filled.value(key)) << row.key << " lang " << lang;
            // Catches braces that the pattern does not recognise. "{Name}" or an unclosed "{n"
            // gives an empty set and would pass the line above.
            EXPECT_FALSE(text.contains(QLatin1Char('{')) && !filled.contains(key)) << row.key;
        }
    }
}

TEST(TranslationTable, LineBreaksAndProductNameWhereTheyBelong)
{
    // The three keys whose texts are allowed to have line breaks.
    const QSet<QString> multiline = {"audio_pro_help_body", "guest_body", "delete_account_warn"};
    for (const auto& row : kv::core::translationRows()) {
        for (int lang = 0; lang < 4; ++lang) {
            const bool hasBreak = QString::fromUtf8(row.text[lang]).contains(QLatin1Char('\n'));
            // The equality works in both directions: a break in any other text fails, and so does
            // a listed text that lacks one in any language.
            EXPECT_EQ(hasBreak, multiline.contains(QString::fromUtf8(row.key))) << row.key << " lang " << lang;
        }
    }
    for (int lang = 0; lang < 4; ++lang) {
        const Translator t(static_cast<AppLang>(lang));
        // The product name has to appear in the same Latin spelling in all four languages,
        // including Arabic and Chinese.
        for (const char* key : {"welcome_title", "auth_welcome", "share_text"})
            EXPECT_TRUE(t.tr(key).contains("KAVELUND")) << key;
        const QString share = t.tr("share_text");
        // Either of two microphone symbols may end the text, since the languages need not use the
        // same one. Nothing may follow it, not even a space.
        EXPECT_TRUE(share.endsWith(QStringLiteral("🎙️")) || share.endsWith(QStringLiteral("🎤"))) << lang;
    }
}

}  // namespace
