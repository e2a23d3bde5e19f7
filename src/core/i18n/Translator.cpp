#include "core/i18n/Translator.h"

#include "core/i18n/TranslationTable.h"

#include <QHash>

#include <array>

namespace kv::core {

namespace {

using Texts = std::array<QString, 4>;

// Built once from the constant rows on the first lookup: the key hash, then an index by language.
const QHash<QString, Texts>& table()
{
    static const QHash<QString, Texts> t = [] {
        QHash<QString, Texts> h;
        const auto rows = translationRows();
        h.reserve(qsizetype(rows.size()));
        for (const TranslationRow& r : rows) {
            Texts texts;
            for (std::size_t i = 0; i < 4; ++i)
                texts[i] = r.text[i] ? QString::fromUtf8(r.text[i]) : QString();
            h.insert(QString::fromUtf8(r.key), std::move(texts));
        }
        return h;
    }();
    return t;
}

const QHash<QString, QString>& reasonKeys()
{
    static const QHash<QString, QString> m = {
        {QStringLiteral("no_permission"), QStringLiteral("err_no_permission")},
        {QStringLiteral("forbidden"), QStringLiteral("err_no_permission")},
        {QStringLiteral("hierarchy"), QStringLiteral("err_hierarchy")},
        {QStringLiteral("self"), QStringLiteral("err_self")},
        {QStringLiteral("cannot_act_on_self"), QStringLiteral("err_self")},
        {QStringLiteral("guest_not_bannable"), QStringLiteral("err_guest_not_bannable")},
        {QStringLiteral("invalid_target"), QStringLiteral("err_invalid_target")},
        {QStringLiteral("missing_fields"), QStringLiteral("err_missing_fields")},
        {QStringLiteral("name_taken"), QStringLiteral("err_name_taken")},
        {QStringLiteral("name_reserved"), QStringLiteral("err_name_reserved")},
        {QStringLiteral("unknown_color"), QStringLiteral("err_unknown_color")},
        {QStringLiteral("reserved_color"), QStringLiteral("err_reserved_color")},
        {QStringLiteral("exceeds_color"), QStringLiteral("err_exceeds_color")},
        {QStringLiteral("quota_exceeded"), QStringLiteral("err_quota_exceeded")},
        {QStringLiteral("orange_protected"), QStringLiteral("err_orange_protected")},
        {QStringLiteral("in_other_room"), QStringLiteral("err_orange_in_other_room")},
        {QStringLiteral("already_here"), QStringLiteral("err_orange_already_here")},
        {QStringLiteral("orange_already_elsewhere"), QStringLiteral("err_orange_in_other_room")},
        {QStringLiteral("not_found"), QStringLiteral("err_not_found")},
        {QStringLiteral("busy"), QStringLiteral("err_busy")},
        {QStringLiteral("wrong_password"), QStringLiteral("err_wrong_password")},
        {QStringLiteral("device_locked"), QStringLiteral("err_device_locked")},
        {QStringLiteral("device_required"), QStringLiteral("err_device_required")},
        {QStringLiteral("pin_required"), QStringLiteral("err_pin_required")},
        {QStringLiteral("pin_wrong"), QStringLiteral("err_pin_wrong")},
        {QStringLiteral("pin_locked"), QStringLiteral("err_pin_locked")},
        {QStringLiteral("pin_not_set"), QStringLiteral("role_pin_not_set")},
        {QStringLiteral("pin_invalid"), QStringLiteral("role_pin_invalid")},
        {QStringLiteral("old_pin_required"), QStringLiteral("role_pin_old_required")},
    };
    return m;
}

}  // namespace

QString Translator::tr(const QString& key) const
{
    const auto& t = table();
    const auto it = t.constFind(key);
    if (it == t.constEnd())
        return key;
    const auto index = static_cast<std::size_t>(m_lang);
    if (index >= it->size())
        return key;
    const QString& text = (*it)[index];
    return text.isEmpty() ? key : text;
}

bool Translator::hasKey(const QString& key) { return table().contains(key); }

Qt::LayoutDirection Translator::textDirection() const
{
    return m_lang == AppLang::ar ? Qt::RightToLeft : Qt::LeftToRight;
}

QString Translator::permissionLabel(const QString& permissionKey) const
{
    const QString key = QStringLiteral("perm.") + permissionKey;
    return hasKey(key) ? tr(key) : permissionKey;
}

QString Translator::cardLabel(const QString& cardId, const QString& fallbackName) const
{
    const QString key = QStringLiteral("card_") + cardId;
    if (hasKey(key))
        return tr(key);
    return fallbackName.isEmpty() ? cardId : fallbackName;
}

QString Translator::serverError(const QVariant& reason) const
{
    const QString text = reason.isNull() ? QString() : reason.toString();
    if (!reason.isNull()) {
        const auto it = reasonKeys().constFind(text);
        if (it != reasonKeys().constEnd())
            return tr(*it);
    }
    return tr("action_failed") + QStringLiteral(": ") + text;
}

QString Translator::localeCode(AppLang lang)
{
    const auto n = enumName(lang);
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

}  // namespace kv::core
