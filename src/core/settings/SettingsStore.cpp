/*
 * Translates the AppSettings record to and from separate keys in Preferences. load() gives every
 * absent or unusable value a fallback, so it returns a complete record even for an empty file.
 * save() goes key by key, and each step is flushed and announced on its own. A failure midway
 * therefore leaves earlier keys new and later ones old.
 */
#include "core/settings/SettingsStore.h"

#include "core/settings/Preferences.h"

namespace kv::core {

namespace {
// These strings are the stored format: with a changed key, values saved earlier read as missing.
const QString kFontColor = QStringLiteral("set.fontColor");
const QString kFontScale = QStringLiteral("set.fontScale");
const QString kPrivatePolicy = QStringLiteral("set.privatePolicy");
const QString kSndJoinLeave = QStringLiteral("set.sndJoinLeave");
const QString kSndSpeaker = QStringLiteral("set.sndSpeaker");
const QString kSndPrivate = QStringLiteral("set.sndPrivate");
const QString kVibPrivate = QStringLiteral("set.vibPrivate");
const QString kSndRoyalEntry = QStringLiteral("set.sndRoyalEntry");
const QString kEntryFx = QStringLiteral("set.entryFx");
const QString kSndRocket = QStringLiteral("set.sndRocket");
const QString kDisableMusic = QStringLiteral("set.disableMusic");
const QString kLang = QStringLiteral("set.lang");
const QString kDarkMode = QStringLiteral("set.darkMode");

// The text produced here must equal the literals compared in load(), or a saved choice comes back
// as the fallback.
QString memberName(auto value)
{
    const auto n = enumName(value);
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}
}  // namespace

AppSettings SettingsStore::load()
{
    AppSettings s;
    s.fontColor = m_prefs.string(kFontColor);
    // Text that is no finite number also ends up as 1.0.
    s.fontScale = m_prefs.real(kFontScale).value_or(1.0);

    const QString policy = m_prefs.string(kPrivatePolicy).value_or(QString());
    // The comparison is exact, so "Moderators" with a capital falls through to everyone.
    if (policy == QLatin1String("moderators"))
        s.privatePolicy = PrivatePolicy::moderators;
    else if (policy == QLatin1String("none"))
        s.privatePolicy = PrivatePolicy::none;
    else
        s.privatePolicy = PrivatePolicy::everyone;

    s.sndJoinLeave = m_prefs.boolean(kSndJoinLeave).value_or(true);
    s.sndSpeaker = m_prefs.boolean(kSndSpeaker).value_or(true);
    s.sndPrivate = m_prefs.boolean(kSndPrivate).value_or(true);
    s.vibPrivate = m_prefs.boolean(kVibPrivate).value_or(true);
    s.sndRoyalEntry = m_prefs.boolean(kSndRoyalEntry).value_or(true);
    s.entryFx = m_prefs.boolean(kEntryFx).value_or(true);
    s.sndRocket = m_prefs.boolean(kSndRocket).value_or(true);
    s.disableMusic = m_prefs.boolean(kDisableMusic).value_or(false);

    const QString lang = m_prefs.string(kLang).value_or(QString());
    // An unknown code such as "de" gives ar, the same as a missing key.
    if (lang == QLatin1String("en"))
        s.lang = AppLang::en;
    else if (lang == QLatin1String("zh"))
        s.lang = AppLang::zh;
    else if (lang == QLatin1String("fr"))
        s.lang = AppLang::fr;
    else
        s.lang = AppLang::ar;

    s.darkMode = m_prefs.boolean(kDarkMode).value_or(true);
    return s;
}

void SettingsStore::save(const AppSettings& s)
{
    // No colour is stored as no key, which load() reads back as nullopt; an empty string would
    // count as a colour that is set.
    if (s.fontColor)
        m_prefs.setString(kFontColor, *s.fontColor);
    else
        m_prefs.remove(kFontColor);
    m_prefs.setReal(kFontScale, s.fontScale);
    m_prefs.setString(kPrivatePolicy, memberName(s.privatePolicy));
    m_prefs.setBoolean(kSndJoinLeave, s.sndJoinLeave);
    m_prefs.setBoolean(kSndSpeaker, s.sndSpeaker);
    m_prefs.setBoolean(kSndPrivate, s.sndPrivate);
    m_prefs.setBoolean(kVibPrivate, s.vibPrivate);
    m_prefs.setBoolean(kSndRoyalEntry, s.sndRoyalEntry);
    m_prefs.setBoolean(kEntryFx, s.entryFx);
    m_prefs.setBoolean(kSndRocket, s.sndRocket);
    m_prefs.setBoolean(kDisableMusic, s.disableMusic);
    m_prefs.setString(kLang, memberName(s.lang));
    m_prefs.setBoolean(kDarkMode, s.darkMode);
}

}  // namespace kv::core
