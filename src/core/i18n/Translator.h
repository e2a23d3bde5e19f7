#pragma once

#include "core/i18n/CoreEnums.h"

#include <QString>
#include <QVariant>

#include <Qt>

namespace kv::core {

// Looks texts up in the client's constant translation table for one language.
// A small value: make one wherever texts are built.
class Translator final {
public:
    explicit constexpr Translator(AppLang lang = AppLang::ar) : m_lang(lang) {}

    [[nodiscard]] AppLang lang() const { return m_lang; }
    // The key's text, or the key itself when the table has no such key or no text for the language.
    [[nodiscard]] QString tr(const QString& key) const;
    [[nodiscard]] QString tr(const char* key) const { return tr(QString::fromUtf8(key)); }
    [[nodiscard]] Qt::LayoutDirection textDirection() const;
    [[nodiscard]] QString permissionLabel(const QString& permissionKey) const;
    [[nodiscard]] QString cardLabel(const QString& cardId, const QString& fallbackName) const;
    // A server reason (any JSON value, possibly null) as a user text.
    [[nodiscard]] QString serverError(const QVariant& reason) const;

    // Whether the table has a row for the key.
    [[nodiscard]] static bool hasKey(const QString& key);

    [[nodiscard]] static QString localeCode(AppLang lang);

private:
    AppLang m_lang;
};

}  // namespace kv::core
