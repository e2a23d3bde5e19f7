/*
 * Supplies the texts of the about, questions, privacy and terms pages from tables compiled into
 * the program, in English and Arabic. Each page has one function in the unnamed namespace that
 * keeps both languages as function-local statics and picks one by a bool; the exported functions
 * at the end only forward to it. The tables of a page are built on the first request for that page
 * and stay unchanged until the program exits, which is why callers get references instead of
 * copies. The two languages run in parallel, entry for entry, so an edit to one normally needs its
 * twin in the other.
 */
#include "legal/BuiltInLegalTexts.h"

namespace kv::legal {

namespace {

// About page.
const std::vector<LegalSection>& aboutSections(bool english) {
    // Each entry is a title followed by its list of paragraphs. The first and last entries have an
    // empty title, because the opening and the closing words stand without a heading, so code that
    // draws a section must cope with an empty title. Formatting lives inside the strings: a pair
    // of double asterisks encloses emphasised words, and a bullet is an ordinary character at the
    // start of a paragraph. That is why the values are five paragraphs and not one. An asterisk
    // pair left open would leave the emphasis without an end.
    static const std::vector<LegalSection> en = {
        {QString(),
         {QStringLiteral("**KAVELUND** is a place for voice conversation: rooms grouped by country where people meet, talk on the microphone, chat, share a camera when they wish and play together. It is Arabic first, and open to everyone who shares our respect for good conversation."),
          QStringLiteral("You can enter a room as a guest with just a name, or with an account that keeps your profile, your posts and your memberships.")}},
        {QStringLiteral("The developer and founder"),
         {QStringLiteral("KAVELUND is designed, built and run by the KAVELUND team, a small group of developers, designers and moderators who work together under the guidance of the app's founder."),
          QStringLiteral("The founder started the project out of a love for the warm evening gatherings of Arab homes, and a wish to bring their spirit to people wherever they live. The team still reads every suggestion that reaches it through the support room.")}},
        {QStringLiteral("The idea"),
         {QStringLiteral("The idea is simple: a sitting room you can open from your desk. Every country has its own rooms, every room has its hosts and moderators, and everyone present can listen, ask for the microphone and join the conversation in turn."),
          QStringLiteral("Around the voice we added what makes a gathering lively: text chat and private messages, cameras, profiles and stories, light games to play with the people in the room, and a royal membership for those who like to stand out.")}},
        {QStringLiteral("Our mission"),
         {QStringLiteral("Our mission is to offer Arabic speakers a **safe, respectful and easy** space to talk, make friends and spend good time together, with tools that let each room's moderators keep order and let every user protect themselves.")}},
        {QStringLiteral("Our values"),
         {QStringLiteral("• Respect: for faith, for people and for their differences."),
          QStringLiteral("• Safety: clear rules, attentive moderators and quick action on reports."),
          QStringLiteral("• Privacy: we collect only what the service needs, and we never sell your data."),
          QStringLiteral("• Simplicity: enter with a name and start talking within seconds."),
          QStringLiteral("• Fairness: the same rules apply to guests, members, royal members and staff alike.")}},
        {QStringLiteral("Acknowledgements"),
         {QStringLiteral("We thank the moderators and room owners who give their time to keep every room welcoming, the support team who answer questions day and night, and every user who has reported a problem, suggested an idea or simply made a room a nicer place."),
          QStringLiteral("We are also grateful to the open-source community, whose libraries carry the app's voice, video and interface.")}},
        {QString(),
         {QStringLiteral("Thank you for being part of KAVELUND. We hope you find good company here. If you have a question or an idea, the support room and the **Contact us** option in Settings are always open to you.")}},
    };
    // Mirrors the English table: seven sections, fifteen paragraphs and three emphasised phrases,
    // in the same order. Comparing these counts is a quick check after an edit, since the compiler
    // accepts tables of different lengths. The literals hold Arabic letters directly, so the
    // compiler has to read this source as UTF-8; under another encoding the build may still
    // succeed and the page would show garbage. An editor may display lines that mix Arabic with
    // Latin words out of order, although the characters are stored in reading order.
    static const std::vector<LegalSection> ar = {
        {QString(),
         {QStringLiteral("**KAVELUND** فضاءٌ للحديث الصوتي: غرفٌ مصنّفة حسب البلدان، يلتقي فيها الناس ويتحدّثون على الميكروفون، ويتبادلون الرسائل، ويفتحون الكاميرا متى شاؤوا، ويلعبون معًا. هو تطبيقٌ عربيّ أولًا، ومفتوحٌ لكلّ من يشاركنا تقدير الحديث الطيّب."),
          QStringLiteral("يمكنك دخول أيّ غرفة زائرًا باسمٍ فقط، أو بحسابٍ يحفظ ملفك الشخصي ومنشوراتك وعضويّاتك.")}},
        {QStringLiteral("المطوّر والمؤسّس"),
         {QStringLiteral("صمّم KAVELUND وطوّره ويديره فريقُ KAVELUND، وهو مجموعةٌ صغيرة من المطوّرين والمصمّمين والمشرفين يعملون معًا بتوجيهٍ من مؤسّس التطبيق."),
          QStringLiteral("انطلق المؤسّس في هذا المشروع من حبّه لمجالس السمر الدافئة في البيوت العربية، ومن رغبته في أن ينقل روحها إلى الناس أينما كانوا. وما زال الفريق يقرأ كلّ اقتراحٍ يصله عبر غرفة الدعم.")}},
        {QStringLiteral("فكرة التطبيق"),
         {QStringLiteral("الفكرة بسيطة: مجلسٌ تفتحه من مكتبك. لكلّ بلدٍ غرفه، ولكلّ غرفةٍ مضيفوها ومشرفوها، ويستطيع الحاضرون جميعًا أن يستمعوا ويطلبوا الميكروفون ويشاركوا في الحديث بالدور."),
          QStringLiteral("وأضفنا حول الصوت ما يُحيي المجلس: الدردشة الكتابية والرسائل الخاصة، والكاميرات، والملفات الشخصية والقصص، وألعابًا خفيفة تلعبها مع الحاضرين في الغرفة، وعضويةً ملكية لمن يحبّ أن يتميّز.")}},
        {QStringLiteral("رسالتنا"),
         {QStringLiteral("رسالتنا أن نقدّم للناطقين بالعربية مساحةً **آمنةً ومحترمةً وسهلة** للحديث وتكوين الصداقات وقضاء وقتٍ طيّب معًا، مع أدواتٍ تمكّن مشرفي كلّ غرفةٍ من حفظ النظام، وتمكّن كلّ مستخدمٍ من حماية نفسه.")}},
        {QStringLiteral("قيمنا"),
         {QStringLiteral("• الاحترام: احترام الدين، واحترام الناس واختلافاتهم."),
          QStringLiteral("• الأمان: قواعد واضحة، ومشرفون يقظون، واستجابةٌ سريعة للبلاغات."),
          QStringLiteral("• الخصوصية: لا نجمع إلا ما تحتاج إليه الخدمة، ولا نبيع بياناتك أبدًا."),
          QStringLiteral("• البساطة: ادخل باسمك وابدأ الحديث في ثوانٍ."),
          QStringLiteral("• العدل: تسري القواعد نفسها على الزوّار والأعضاء وأصحاب العضوية الملكية والمشرفين على حدٍّ سواء.")}},
        {QStringLiteral("شكر وتقدير"),
         {QStringLiteral("نشكر المشرفين وأصحاب الغرف الذين يبذلون من وقتهم ليبقى كلّ مجلسٍ مرحِّبًا بزوّاره، وفريقَ الدعم الذي يجيب عن الأسئلة ليلَ نهار، وكلَّ مستخدمٍ أبلغ عن مشكلة أو اقترح فكرة أو جعل غرفته مكانًا أجمل."),
          QStringLiteral("ونَدين بالشكر كذلك لمجتمع البرمجيات مفتوحة المصدر، فعلى مكتباته يقوم الصوت والصورة والواجهة في التطبيق.")}},
        {QString(),
         {QStringLiteral("شكرًا لأنك جزءٌ من KAVELUND. نرجو أن تجد هنا صحبةً طيّبة، وإن كان لديك سؤال أو فكرة فغرفة الدعم وخيار **تواصل معنا** في الإعدادات مفتوحان لك دائمًا.")}},
    };
    // Both operands are const vectors of the same type, so the conditional yields a reference to
    // one of them and copies nothing. If the two declarations ever differed in type, the
    // conditional could produce a temporary, and the function would return a reference to an
    // object that is already gone. The reference stays valid after the return because the tables
    // are static; with ordinary local variables it would dangle.
    return english ? en : ar;
}

// Questions and answers.
const std::vector<FaqItem>& faqItems(bool english) {
    // An entry here is one question and one answer, each a single string, so an answer has no
    // paragraph breaks and must read as one block, unlike the sections of the other pages. The
    // emphasised words Resend and Ignore stand for labels the user is told to look for, so
    // renaming such a control means changing the answer as well. The last answer also lists the
    // selectable languages and settings by name; adding a language to the app makes that sentence
    // incomplete in both tables.
    static const std::vector<FaqItem> en = {
        {QStringLiteral("What is KAVELUND?"),
         QStringLiteral("KAVELUND is a voice-chat-rooms app. Its rooms are grouped by country; in each room you can listen, speak on the microphone in turn, write in the chat, send private messages, watch a camera or open your own, and play games with the people present.")},
        {QStringLiteral("Do I need an account?"),
         QStringLiteral("No. You can enter most rooms as a **guest with a name only**. An account keeps your name, profile, posts and memberships, and some features may be limited for guests in some rooms.")},
        {QStringLiteral("How do I verify my account?"),
         QStringLiteral("When you create an account with your email, we send a confirmation link to that address. Open the message and follow the link to verify the account, then sign in. If the message has not arrived after a few minutes, check your spam or junk folder, or use **Resend** on the sign-in screen.")},
        {QStringLiteral("How do I speak on the microphone?"),
         QStringLiteral("Press the microphone button at the bottom of the room to join the microphone queue. When your turn comes the microphone opens for you, and a countdown shows how much speaking time you have left. Moderators can also give you the microphone directly, and in some rooms only moderators may speak.")},
        {QStringLiteral("Nobody can hear me. What should I do?"),
         QStringLiteral("First make sure you are really on the microphone and have not muted yourself. Then open the audio settings in the room, choose the right input device and watch the level meter while you speak. Check that Windows allows the app to use the microphone and that your internet connection is stable. If a moderator has blocked your microphone you will see a notice; otherwise, leaving the room and entering it again often solves the problem.")},
        {QStringLiteral("What is the royal membership?"),
         QStringLiteral("The royal membership is a **paid membership** that gives you a distinctive presence: a crown beside a specially styled name, a royal card design, avatar frames, an entry video that plays when you join a room, and rockets the whole room can see. It lasts for a set period, and the app reminds you before it ends so that you can renew it. It does not exempt anyone from the room rules.")},
        {QStringLiteral("How do I report abuse?"),
         QStringLiteral("Use the report option: choose to report the room from the room's menu, or press the report button on a camera window, then write a short reason and send it. You can also tell the room's moderators, or go to the support room to reach the app's administration. Please report only what really breaks the rules; every report is reviewed.")},
        {QStringLiteral("Someone keeps bothering me. What can I do myself?"),
         QStringLiteral("Press their name to open the member menu and choose **Ignore**, and their messages will no longer reach you. You can also mute their voice for yourself only, and choose in Settings who may send you private messages: everyone, moderators only, or nobody. If the behaviour continues, report it.")},
        {QStringLiteral("Why was I removed from a room?"),
         QStringLiteral("Moderators may kick or ban members who break the rules, and the app's administration can remove users from any room. You are also taken out of a room when your account signs in on another device. If you believe a ban was a mistake, contact the administration through the support room.")},
        {QStringLiteral("How do I change the language or the look of the app?"),
         QStringLiteral("Open Settings. There you can switch between dark and light mode, change the colour and size of the chat text, choose the language (Arabic, English, French or Chinese), and turn sounds and effects on or off. Changes apply at once.")},
    };
    // Holds the same ten questions in the same order as the English table, with four emphasised
    // phrases in each. The control names are translated too, so they have to match the labels of
    // the Arabic interface and not the English ones. The strings carry vowel and doubling marks,
    // which are separate characters: a plain text search typed without them will not find the
    // word. Copy a word from the table when looking for its other uses.
    static const std::vector<FaqItem> ar = {
        {QStringLiteral("ما هو KAVELUND؟"),
         QStringLiteral("KAVELUND تطبيقٌ لغرف الدردشة الصوتية، غرفه مصنّفة حسب البلدان. وفي كلّ غرفةٍ تستطيع أن تستمع، وأن تتحدّث على الميكروفون بالدور، وأن تكتب في الدردشة، وترسل رسائل خاصة، وتشاهد كاميرا غيرك أو تفتح كاميرتك، وتلعب مع الحاضرين.")},
        {QStringLiteral("هل أحتاج إلى حساب؟"),
         QStringLiteral("لا، يمكنك دخول معظم الغرف **زائرًا باسمٍ فقط**. أمّا الحساب فيحفظ اسمك وملفك الشخصي ومنشوراتك وعضويّاتك، وقد تكون بعض الميزات محدودةً للزوّار في بعض الغرف.")},
        {QStringLiteral("كيف أوثّق حسابي؟"),
         QStringLiteral("عند إنشاء حسابٍ ببريدك الإلكتروني نرسل إلى هذا العنوان رابطَ تأكيد. افتح الرسالة واتّبع الرابط لتوثيق الحساب، ثم سجّل الدخول. وإن لم تصلك الرسالة بعد دقائق فتفقّد مجلّد الرسائل غير المرغوب فيها، أو استخدم **إعادة الإرسال** في شاشة تسجيل الدخول.")},
        {QStringLiteral("كيف أتحدّث على الميكروفون؟"),
         QStringLiteral("اضغط زرّ الميكروفون أسفل الغرفة لتنضمّ إلى قائمة انتظار الميكروفون، وحين يحين دورك يُفتح لك الميكروفون ويظهر عدّادٌ تنازليّ بالوقت المتبقّي لحديثك. ويستطيع المشرفون كذلك أن يمنحوك الميكروفون مباشرةً، وفي بعض الغرف يقتصر الحديث على المشرفين.")},
        {QStringLiteral("لا أحد يسمعني، فماذا أفعل؟"),
         QStringLiteral("تأكّد أولًا أنك على الميكروفون فعلًا وأنك لم تكتم صوتك. ثم افتح إعدادات الصوت في الغرفة، واختر جهاز الإدخال الصحيح، وراقب مؤشّر المستوى وأنت تتكلّم. وتحقّق من أنّ نظام Windows يسمح للتطبيق باستخدام الميكروفون، ومن استقرار اتصالك بالإنترنت. فإن كان أحد المشرفين قد أوقف الميكروفون عنك ظهر لك تنبيهٌ بذلك، وإلا فكثيرًا ما تُحلّ المشكلة بالخروج من الغرفة ثم الدخول إليها من جديد.")},
        {QStringLiteral("ما هي العضوية الملكية؟"),
         QStringLiteral("العضوية الملكية **عضويةٌ مدفوعة** تمنحك حضورًا مميّزًا: تاجًا بجانب اسمٍ بتنسيقٍ خاص، وتصميمَ بطاقةٍ ملكية، وإطاراتٍ للصورة، وفيديو دخولٍ يُعرض حين تدخل الغرفة، وصواريخ يراها كلّ من في الغرفة. وتسري العضوية مدّةً محدّدة، ويذكّرك التطبيق قبل انتهائها لتجدّدها. ولا تُعفي العضوية أحدًا من قواعد الغرف.")},
        {QStringLiteral("كيف أبلّغ عن إساءة؟"),
         QStringLiteral("استخدم خيار الإبلاغ: اختر الإبلاغ عن الغرفة من قائمة الغرفة، أو اضغط زرّ الإبلاغ في نافذة الكاميرا، ثم اكتب سببًا موجزًا وأرسله. ويمكنك كذلك إخبار مشرفي الغرفة، أو التوجّه إلى غرفة الدعم للتواصل مع إدارة التطبيق. نرجو ألّا تبلّغ إلا عمّا يخالف القواعد حقًّا، فكلّ بلاغٍ يُراجَع.")},
        {QStringLiteral("كيف أتعامل بنفسي مع مستخدمٍ مزعج؟"),
         QStringLiteral("اضغط اسمه لتفتح قائمة العضو واختر **تجاهل**، فلا تصلك رسائله بعد ذلك. ويمكنك أيضًا كتم صوته لديك وحدك، واختيار من يحقّ له مراسلتك خاصّةً من الإعدادات: الجميع، أو المشرفون فقط، أو لا أحد. وإن استمرّت الإساءة فأبلِغ عنها.")},
        {QStringLiteral("لماذا أُخرجت من الغرفة؟"),
         QStringLiteral("يحقّ للمشرفين طرد من يخالف القواعد أو حظره، ويمكن لإدارة التطبيق إخراج المستخدمين من أيّ غرفة. وتخرج من الغرفة كذلك إذا سُجّل الدخول بحسابك من جهازٍ آخر. وإن رأيت أنّ الحظر وقع خطأً فتواصل مع الإدارة عبر غرفة الدعم.")},
        {QStringLiteral("كيف أغيّر لغة التطبيق أو مظهره؟"),
         QStringLiteral("افتح الإعدادات، وفيها تستطيع التبديل بين الوضع الداكن والفاتح، وتغيير لون نصّ الدردشة وحجمه، واختيار اللغة (العربية أو الإنجليزية أو الفرنسية أو الصينية)، وتشغيل الأصوات والمؤثّرات أو إيقافها. وتُطبَّق التغييرات فورًا.")},
    };
    // The bool can tell only two languages apart, although the answers above name four for the
    // interface. A reader of French or Chinese therefore gets whichever table the caller chooses,
    // and false always means Arabic. A third translation could not be selected through this
    // parameter: the parameter's type would have to change here, in the other three table
    // functions and in the exported functions that pass it on.
    return english ? en : ar;
}

// Privacy policy.
const std::vector<LegalSection>& privacySections(bool english) {
    // The numbers are typed into the titles and not generated. Because the untitled introduction
    // takes index 0, the section numbered n sits at index n: "12. Contact us" is element 12 of
    // thirteen. Section 8 sends the reader to section 12 by number, so inserting or removing a
    // section before that one means renumbering the later titles and correcting this reference, in
    // both languages. The text also states how the app behaves, for example what is stored and
    // where passwords are kept, so a change in that behaviour calls for a change of wording here.
    static const std::vector<LegalSection> en = {
        {QString(),
         {QStringLiteral("This policy explains what information **KAVELUND** handles when you use the app, why it does so, and what choices you have. We have tried to write it plainly. By using the app you agree to what it describes."),
          QStringLiteral("We collect only what the service needs to work and to keep rooms safe, and **we do not sell your personal data**.")}},
        {QStringLiteral("1. What we collect"),
         {QStringLiteral("• What you give us: the name you enter rooms with, a profile picture if you choose one, and, if you create an account, your email address, your password and your profile content such as your bio, posts, comments, stories and album."),
          QStringLiteral("• Technical information: an installation identifier created by the app, device identifiers used to enforce bans, your IP address, the app version, your operating system version and device name, and reports of app errors."),
          QStringLiteral("• Your activity: the rooms you enter and leave and when, moderation actions that concern you, the ratings you give, and the visitors of your profile.")}},
        {QStringLiteral("2. Audio and camera"),
         {QStringLiteral("The app uses your microphone only while you are speaking in a room, and your camera only when you choose to open it. Your voice and picture are streamed live to the people in the room and are **not recorded or stored** by KAVELUND."),
          QStringLiteral("Others can watch your camera only as the room's camera settings allow, and you can close it at any time. Remember that anyone who hears or sees you could record you by other means, so show only what you are comfortable sharing.")}},
        {QStringLiteral("3. Chat messages"),
         {QStringLiteral("Public messages in a room reach the people present in it, and private messages reach only you and the other person. Pictures sent in chat are temporary and expire after a short time."),
          QStringLiteral("Moderators may see messages that are part of a report, and they can clear a room's chat. Do not share passwords, phone numbers or other sensitive details in chat.")}},
        {QStringLiteral("4. Why we collect it"),
         {QStringLiteral("We use this information to run the rooms, voice, cameras, chat and games; to keep your account, profile and memberships; to enforce the rules, bans and room settings; to review reports and prevent abuse; to fix errors and improve the app; and to answer you when you contact support.")}},
        {QStringLiteral("5. Who we share it with"),
         {QStringLiteral("We do not sell your data or share it for advertising. It is processed by the providers that host our servers, our database and our voice and video infrastructure, only so that the service can run."),
          QStringLiteral("Other users see what you choose to show in rooms and on your profile. We may disclose information when the law requires it, or when it is needed to protect users from serious harm.")}},
        {QStringLiteral("6. Moderation inside rooms"),
         {QStringLiteral("Every room has moderators who can warn, kick or ban members and block their microphone, chat or camera. For this purpose, moderators with the right permissions can see the room's logs of entries, exits and actions, the reports sent in the room, and limited technical details such as the IP address or country of your connection."),
          QStringLiteral("The app's administration can act in every room, including bans from the whole app. Moderation records are kept so that decisions can be reviewed.")}},
        {QStringLiteral("7. Security"),
         {QStringLiteral("Connections between the app and our servers are encrypted. Your sign-in session and any passwords you save on this computer are kept in the protected storage of Windows, not as plain text."),
          QStringLiteral("No system is perfectly secure, so keep your password to yourself, do not use it anywhere else, and tell us at once if you suspect that someone is misusing your account.")}},
        {QStringLiteral("8. Your rights"),
         {QStringLiteral("You may ask to see the information we hold about you, to correct it or to delete it. You can change your name, picture and profile at any time, choose who may send you private messages, and decide whether to open your microphone or camera."),
          QStringLiteral("To make a request, contact us through the channels in section 12.")}},
        {QStringLiteral("9. Deleting your data"),
         {QStringLiteral("You can delete your account from the account options in the app. This removes your account and your profile content; some records, such as bans and moderation logs, may be kept for a limited time where this is needed to prevent abuse."),
          QStringLiteral("If you cannot delete your account yourself, ask us to do it through the support room.")}},
        {QStringLiteral("10. Age requirement"),
         {QStringLiteral("KAVELUND is meant for people aged **13 years** or older. If you are younger, please do not use the app. If we learn that a user is under 13, we will remove their account."),
          QStringLiteral("If you know of a child under this age who uses the app, please tell us.")}},
        {QStringLiteral("11. Changes to this policy"),
         {QStringLiteral("We may update this policy as the app evolves. The date at the top of this page shows the latest version, and important changes will be announced in the app. Using the app after a change means that you accept the updated policy.")}},
        {QStringLiteral("12. Contact us"),
         {QStringLiteral("For any question or request about your privacy, visit the **support room** in the app, or use the “Contact us” option on the Settings screen.")}},
    };
    // Matches the English table with thirteen sections, twenty-four paragraphs and five emphasised
    // phrases. In two places the Arabic word for "and" is a single letter joined to the opening
    // asterisks, in the introduction and in section 2, so emphasis here can begin without a space
    // before it; code that looks for the markers must not demand one. The age limit appears in
    // section 10 first in digits and then spelled out in words, so a search for 13 finds only one
    // of the two.
    static const std::vector<LegalSection> ar = {
        {QString(),
         {QStringLiteral("توضّح هذه السياسة المعلوماتِ التي يتعامل معها **KAVELUND** حين تستخدم التطبيق، والغرضَ منها، والخياراتِ المتاحة لك. وقد حرصنا على أن نكتبها بلغةٍ واضحة. وباستخدامك التطبيق فإنك توافق على ما ورد فيها."),
          QStringLiteral("لا نجمع إلا ما تحتاج إليه الخدمة لتعمل وتبقى الغرف آمنة، و**لا نبيع بياناتك الشخصية**.")}},
        {QStringLiteral("1. ما نجمعه"),
         {QStringLiteral("• ما تقدّمه أنت: الاسم الذي تدخل به الغرف، وصورة الملف الشخصي إن اخترتها، وعند إنشاء حساب: بريدك الإلكتروني وكلمة المرور ومحتوى ملفك الشخصي، كالنبذة والمنشورات والتعليقات والقصص والألبوم."),
          QStringLiteral("• معلومات تقنية: معرّفٌ للتثبيت يُنشئه التطبيق، ومعرّفاتٌ للجهاز تُستخدم لإنفاذ قرارات الحظر، وعنوان IP الخاص بك، وإصدار التطبيق، وإصدار نظام التشغيل واسم الجهاز، وتقارير أعطال التطبيق."),
          QStringLiteral("• نشاطك: الغرف التي تدخلها وتغادرها وأوقات ذلك، وإجراءات الإشراف المتعلّقة بك، والتقييمات التي تمنحها، وزوّار ملفك الشخصي.")}},
        {QStringLiteral("2. الصوت والكاميرا"),
         {QStringLiteral("لا يستخدم التطبيق الميكروفون إلا وأنت تتحدّث في غرفة، ولا يستخدم الكاميرا إلا حين تختار فتحها. ويُبثّ صوتك وصورتك مباشرةً إلى الحاضرين في الغرفة، و**لا يسجّلهما KAVELUND ولا يحفظهما**."),
          QStringLiteral("لا يشاهد الآخرون كاميرتك إلا بحسب ما تسمح به إعدادات الكاميرا في الغرفة، ويمكنك إغلاقها متى شئت. وتذكّر أنّ من يسمعك أو يراك قد يسجّلك بوسائل أخرى، فلا تُظهر إلا ما ترتاح إلى مشاركته.")}},
        {QStringLiteral("3. رسائل الدردشة"),
         {QStringLiteral("تصل الرسائل العامة في الغرفة إلى الحاضرين فيها، ولا تصل الرسائل الخاصة إلا إليك وإلى الطرف الآخر. أمّا الصور المرسلة في الدردشة فمؤقّتة، تنتهي صلاحيتها بعد وقتٍ قصير."),
          QStringLiteral("قد يطّلع المشرفون على الرسائل التي تكون جزءًا من بلاغ، ويحقّ لهم مسح دردشة الغرفة. فلا تشارك في الدردشة كلمات المرور أو أرقام الهواتف أو غيرها من البيانات الحسّاسة.")}},
        {QStringLiteral("4. لماذا نجمع هذه المعلومات"),
         {QStringLiteral("نستخدم هذه المعلومات لتشغيل الغرف والصوت والكاميرات والدردشة والألعاب؛ ولحفظ حسابك وملفك الشخصي وعضويّاتك؛ ولإنفاذ القواعد وقرارات الحظر وإعدادات الغرف؛ ولمراجعة البلاغات ومنع الإساءة؛ ولإصلاح الأعطال وتحسين التطبيق؛ وللردّ عليك حين تتواصل مع الدعم.")}},
        {QStringLiteral("5. مع من نشاركها"),
         {QStringLiteral("لا نبيع بياناتك ولا نشاركها لأغراضٍ إعلانية. وتعالجها الجهات التي تستضيف خوادمنا وقاعدة بياناتنا وبنية الصوت والفيديو لدينا، وذلك لتشغيل الخدمة فحسب."),
          QStringLiteral("يرى المستخدمون الآخرون ما تختار إظهاره في الغرف وفي ملفك الشخصي. وقد نُفصح عن بعض المعلومات إذا أوجب القانون ذلك، أو إذا لزم لحماية المستخدمين من ضررٍ جسيم.")}},
        {QStringLiteral("6. الإشراف داخل الغرف"),
         {QStringLiteral("لكلّ غرفةٍ مشرفون يستطيعون تنبيه الأعضاء وطردهم وحظرهم، وإيقاف الميكروفون أو الدردشة أو الكاميرا عنهم. ولهذا الغرض يطّلع المشرفون الذين يملكون الصلاحيات اللازمة على سجلّات الدخول والخروج والإجراءات في الغرفة، وعلى البلاغات المرسلة فيها، وعلى تفاصيل تقنية محدودة مثل عنوان IP لاتصالك أو البلد الذي تتّصل منه."),
          QStringLiteral("ويمكن لإدارة التطبيق أن تتّخذ إجراءاتها في جميع الغرف، ومنها الحظر من التطبيق كلّه. ونحتفظ بسجلّات الإشراف لتتسنّى مراجعة القرارات.")}},
        {QStringLiteral("7. أمن المعلومات"),
         {QStringLiteral("الاتصالات بين التطبيق وخوادمنا مشفّرة. وتُحفظ جلسة دخولك وأيّ كلمات مرور تحفظها على هذا الحاسوب في المخزن المحميّ لنظام Windows، لا في نصٍّ مكشوف."),
          QStringLiteral("ولا يوجد نظامٌ آمنٌ تمامًا، فاحتفظ بكلمة مرورك لنفسك، ولا تستخدمها في مكانٍ آخر، وأخبرنا فورًا إن اشتبهت في أنّ أحدًا يسيء استخدام حسابك.")}},
        {QStringLiteral("8. حقوقك"),
         {QStringLiteral("يحقّ لك أن تطلب الاطّلاع على المعلومات التي نحتفظ بها عنك، أو تصحيحها، أو حذفها. ويمكنك تعديل اسمك وصورتك وملفك الشخصي في أيّ وقت، واختيار من يحقّ له مراسلتك خاصّةً، وأن تقرّر فتح الميكروفون أو الكاميرا أو عدم فتحهما."),
          QStringLiteral("ولتقديم طلبك تواصل معنا عبر القنوات المذكورة في البند 12.")}},
        {QStringLiteral("9. حذف بياناتك"),
         {QStringLiteral("يمكنك حذف حسابك من خيارات الحساب في التطبيق، فيُزال حسابك ومحتوى ملفك الشخصي. وقد نحتفظ ببعض السجلّات، كقرارات الحظر وسجلّات الإشراف، مدّةً محدودة حيث يلزم ذلك لمنع الإساءة."),
          QStringLiteral("وإن تعذّر عليك حذف حسابك بنفسك فاطلب منّا ذلك عبر غرفة الدعم.")}},
        {QStringLiteral("10. شرط السنّ"),
         {QStringLiteral("التطبيق مخصّص لمن بلغ **13 عامًا** فأكثر، فإن كنت أصغر من ذلك فنرجو ألّا تستخدمه. وإذا علمنا أنّ أحد المستخدمين دون الثالثة عشرة أزلنا حسابه."),
          QStringLiteral("وإن علمتَ بطفلٍ دون هذه السنّ يستخدم التطبيق فأخبرنا بذلك.")}},
        {QStringLiteral("11. التعديلات على هذه السياسة"),
         {QStringLiteral("قد نحدّث هذه السياسة كلّما تطوّر التطبيق. ويبيّن التاريخ المذكور أعلى هذه الصفحة آخر إصدارٍ منها، وسنُعلن عن التغييرات المهمّة داخل التطبيق. واستمرارك في استخدام التطبيق بعد التعديل يعني قبولك السياسة المحدّثة.")}},
        {QStringLiteral("12. تواصل معنا"),
         {QStringLiteral("لأيّ سؤال أو طلب يتعلّق بخصوصيتك، ادخل **غرفة الدعم** في التطبيق، أو استخدم خيار «تواصل معنا» في شاشة الإعدادات.")}},
    };
    // Control passes both static declarations before it gets here, so the first call builds the
    // English and the Arabic table whichever one is asked for. Later calls only check that each is
    // ready. When several threads make the first call together, the language lets one build a
    // table while the others wait. If building one throws, for instance for lack of memory, that
    // table counts as not built and the next call tries again, while a table already finished is
    // kept.
    return english ? en : ar;
}

// Terms of use.
const std::vector<LegalSection>& termsSections(bool english) {
    // Here too the introduction has no title and takes index 0, so rule n is element n. The
    // introduction refers to rule 6 for the possible measures, and that number must follow if the
    // rules are reordered. Several statements are shared with other tables and have to agree with
    // them: the minimum age of 13 is also in section 10 of the privacy policy, the measures open
    // to moderators are in its section 6, and the answer about the royal membership repeats that
    // it exempts nobody from the rules.
    static const std::vector<LegalSection> en = {
        {QString(),
         {QStringLiteral("These terms govern your use of **KAVELUND**. By entering a room or creating an account you agree to follow them. They apply equally to guests, members, royal members, moderators and room owners."),
          QStringLiteral("The rules below exist to keep every room a place of respect. Breaking them may lead to the measures described in rule 6.")}},
        {QStringLiteral("1. Respect for the sacred"),
         {QStringLiteral("Insulting God, the prophets and messengers, the Holy Qur'an or the sacred things of any religion is **strictly forbidden**, whether by voice, in writing, in pictures, in names or on camera. Mocking acts of worship and religious rites is forbidden as well.")}},
        {QStringLiteral("2. No politics or sectarianism"),
         {QStringLiteral("Rooms are for friendly conversation. Do not spread political propaganda, do not stir up sectarian, tribal or regional strife, and do not provoke others over their beliefs, origins or countries.")}},
        {QStringLiteral("3. No violence, racism or terrorism"),
         {QStringLiteral("Threats, incitement to violence, the glorification of crimes or of terrorist and extremist groups, and any form of racism or contempt for people because of their colour, origin, nationality or sex are forbidden, and may be reported to the competent authorities.")}},
        {QStringLiteral("4. No sexual content or profanity"),
         {QStringLiteral("Sexual or indecent content, harassment, insults and obscene language are forbidden in voice, chat, private messages, pictures, names, profiles and on camera. Do not send anyone content they did not ask for.")}},
        {QStringLiteral("5. Do not let the app keep you from prayer"),
         {QStringLiteral("KAVELUND is meant for good company, not to take the place of what matters more. Do not let rooms, games or conversations keep you from prayer, or from your duties towards your family and your work."),
          QStringLiteral("We encourage room owners and moderators to respect prayer times, for example by pausing music and games during the call to prayer.")}},
        {QStringLiteral("6. Our right to enforce these terms"),
         {QStringLiteral("To protect users, the app's administration and room moderators may, depending on how serious a violation is, warn a user, block their microphone, chat or camera, remove them from a room, ban them from a room or from the whole app, and remove any content that breaks these terms."),
          QStringLiteral("Serious violations may be acted on without prior warning. Neither a royal membership nor a role in a room exempts anyone from these rules.")}},
        {QStringLiteral("7. Age"),
         {QStringLiteral("You must be at least **13 years** old to use KAVELUND. If you are under 18, use the app with the knowledge and supervision of a parent or guardian.")}},
        {QStringLiteral("8. Your responsibility for your content"),
         {QStringLiteral("You are responsible for everything you say, write, show or publish: your name, picture, voice and camera, and your messages, posts, comments and stories. Do not impersonate other people or the app's staff, and do not share other people's personal information or pictures without their permission.")}},
        {QStringLiteral("9. Changes to these terms"),
         {QStringLiteral("We may update these terms when needed. The date at the top of this page shows the latest version, and important changes will be announced in the app. Using the app after a change means that you accept the updated terms.")}},
        {QStringLiteral("10. Contact us"),
         {QStringLiteral("For questions about these terms, or to object to a decision taken against you, visit the **support room** in the app, or use the “Contact us” option on the Settings screen.")}},
    };
    // Matches the English table with eleven sections, fourteen paragraphs and four emphasised
    // phrases. Rule 7 gives the minimum age in digits but the age of 18 only in words, so a change
    // to either has to be made by reading the sentence and not by replacing digits. The name of
    // the contact option is set in angle quotation marks, and the English text uses curly ones; a
    // straight double quote would end the string literal unless it were escaped.
    static const std::vector<LegalSection> ar = {
        {QString(),
         {QStringLiteral("تنظّم هذه الشروط استخدامك لتطبيق **KAVELUND**، وبدخولك أيّ غرفة أو إنشائك حسابًا فإنك توافق على الالتزام بها. وهي تسري على الزوّار والأعضاء وأصحاب العضوية الملكية والمشرفين وأصحاب الغرف على حدٍّ سواء."),
          QStringLiteral("وُضعت القواعد التالية ليبقى كلّ مجلسٍ مكانًا يسوده الاحترام، ومن يخالفها يعرّض نفسه للإجراءات المذكورة في البند 6.")}},
        {QStringLiteral("1. احترام المقدّسات"),
         {QStringLiteral("يُمنع **منعًا باتًّا** التطاول على الذات الإلهية، أو على الأنبياء والرسل، أو على القرآن الكريم، أو على مقدّسات أيّ دين، سواءٌ أكان ذلك بالصوت أم بالكتابة أم بالصور أم بالأسماء أم عبر الكاميرا. ويُمنع كذلك الاستهزاء بالعبادات والشعائر الدينية.")}},
        {QStringLiteral("2. لا للسياسة ولا للطائفية"),
         {QStringLiteral("الغرف للحديث الودّي، فلا تنشر الدعاية السياسية، ولا تُثِر النعرات الطائفية أو القبلية أو المناطقية، ولا تستفزّ الآخرين بسبب معتقداتهم أو أصولهم أو بلدانهم.")}},
        {QStringLiteral("3. لا للعنف والعنصرية والإرهاب"),
         {QStringLiteral("يُمنع التهديد، والتحريض على العنف، وتمجيد الجرائم أو الجماعات الإرهابية والمتطرّفة، وكلّ صور العنصرية أو ازدراء الناس بسبب اللون أو الأصل أو الجنسية أو الجنس، وقد نُبلغ الجهات المختصّة بما يقع من ذلك.")}},
        {QStringLiteral("4. لا للمحتوى الجنسي ولا للألفاظ البذيئة"),
         {QStringLiteral("يُمنع المحتوى الجنسي أو الخادش للحياء، والتحرّش، والسبّ والشتم والألفاظ البذيئة، في الصوت والدردشة والرسائل الخاصة والصور والأسماء والملفات الشخصية وعبر الكاميرا. ولا ترسل إلى أحدٍ محتوى لم يطلبه.")}},
        {QStringLiteral("5. لا تجعل التطبيق يشغلك عن الصلاة"),
         {QStringLiteral("وُجد KAVELUND للصحبة الطيّبة، لا ليحلّ محلّ ما هو أهمّ منها، فلا تدع الغرف أو الألعاب أو الأحاديث تشغلك عن الصلاة، أو عن واجباتك تجاه أهلك وعملك."),
          QStringLiteral("ونحثّ أصحاب الغرف ومشرفيها على مراعاة أوقات الصلاة، كإيقاف الموسيقى والألعاب عند رفع الأذان.")}},
        {QStringLiteral("6. حقّ التطبيق في إنفاذ الشروط"),
         {QStringLiteral("حمايةً للمستخدمين، يحقّ لإدارة التطبيق ولمشرفي الغرف، بحسب جسامة المخالفة، تنبيهُ المستخدم، أو إيقاف الميكروفون أو الدردشة أو الكاميرا عنه، أو إخراجه من الغرفة، أو حظره منها أو من التطبيق كلّه، وحذفُ أيّ محتوى يخالف هذه الشروط."),
          QStringLiteral("وقد تُتّخذ الإجراءات في المخالفات الجسيمة دون تنبيهٍ مسبق، ولا تُعفي العضويةُ الملكية ولا أيّ دورٍ في الغرفة صاحبَه من هذه القواعد.")}},
        {QStringLiteral("7. السنّ"),
         {QStringLiteral("يجب ألّا يقلّ عمرك عن **13 عامًا** لتستخدم KAVELUND. وإن كنت دون الثامنة عشرة فاستخدم التطبيق بعلم وليّ أمرك وتحت إشرافه.")}},
        {QStringLiteral("8. مسؤوليتك عن محتواك"),
         {QStringLiteral("أنت مسؤولٌ عن كلّ ما تقوله أو تكتبه أو تعرضه أو تنشره: اسمك وصورتك وصوتك وكاميرتك، ورسائلك ومنشوراتك وتعليقاتك وقصصك. ولا تنتحل شخصية غيرك أو أحدٍ من فريق التطبيق، ولا تنشر المعلومات الشخصية للآخرين أو صورهم دون إذنهم.")}},
        {QStringLiteral("9. التعديلات على هذه الشروط"),
         {QStringLiteral("قد نحدّث هذه الشروط عند الحاجة. ويبيّن التاريخ المذكور أعلى هذه الصفحة آخر إصدارٍ منها، وسنُعلن عن التغييرات المهمّة داخل التطبيق. واستمرارك في استخدام التطبيق بعد التعديل يعني قبولك الشروط المحدّثة.")}},
        {QStringLiteral("10. تواصل معنا"),
         {QStringLiteral("لأيّ استفسار عن هذه الشروط، أو للاعتراض على قرارٍ اتُّخذ بحقّك، ادخل **غرفة الدعم** في التطبيق، أو استخدم خيار «تواصل معنا» في شاشة الإعدادات.")}},
    };
    // Rule 9 tells the reader that the date at the top of the page shows the latest version, and
    // the privacy policy says the same in its section 11. The tables themselves carry no date, so
    // whatever displays these sections has to supply it, and it should be moved forward whenever
    // the wording of either document changes. Nothing in this function links the two, so the
    // compiler gives no warning when one is changed without the other.
    return english ? en : ar;
}

}  // namespace

// Pass true for English and false for Arabic. The result refers to a shared table that lives until
// the program exits, so it can be kept as a const reference; storing it in a plain auto variable
// copies the whole vector. The strings are made with QStringLiteral, whose characters are part of
// the program's data, so building or copying an entry does not duplicate the text itself. The
// table is const, so a caller that wants to filter or reorder sections has to work on a copy of
// its own.
const std::vector<LegalSection>& builtInAbout(bool english) { return aboutSections(english); }

// Returns FaqItem entries, not LegalSection ones, so a view written for the other three pages
// cannot take this list without converting it. The order of the vector is the order of the table,
// and no entry has an identifier: a caller that remembers a question by its index will point to a
// different one once the table is reordered, though the same index does give the same question in
// both languages.
const std::vector<FaqItem>& builtInFaq(bool english) { return faqItems(english); }

// The language is chosen anew on each call and nothing is remembered, so after a language switch
// the caller has to ask again; a reference obtained earlier goes on showing the old language.
// Since both versions have the same sections in the same order, a position such as section 5 can
// be carried over from one to the other.
const std::vector<LegalSection>& builtInPrivacy(bool english) { return privacySections(english); }

// Has the same signature as the about and privacy functions, so the three can be used
// interchangeably, for example through one function pointer type. The same likeness means that the
// compiler cannot notice when a page is wired to the wrong one. A further document would follow
// this pattern: a table function in the unnamed namespace, which other source files cannot reach,
// and a forwarding function out here that is declared in the header.
const std::vector<LegalSection>& builtInTerms(bool english) { return termsSections(english); }

}  // namespace kv::legal
