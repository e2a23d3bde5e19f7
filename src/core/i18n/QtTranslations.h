#pragma once

#include "core/i18n/CoreEnums.h"

#include <QObject>

#include <memory>

class QTranslator;

namespace kv::core {

// Qt's own texts for its controls (standard buttons, context menus) in the chosen language.
class QtTranslations final : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // Swaps Qt's tables; returns whether a table for the language was found. Every widget
    // gets a LanguageChange event either way.
    bool apply(AppLang lang);

private:
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace kv::core
