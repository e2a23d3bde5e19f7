#include "core/i18n/QtTranslations.h"

#include "core/i18n/Translator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kv::core {

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

bool QtTranslations::apply(AppLang lang)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString code = Translator::localeCode(lang);
    QLocale::setDefault(QLocale(code));
    bool found = false;
    if (lang != AppLang::en) {
        auto t = std::make_unique<QTranslator>();
        // By locale, so "zh" finds the file named for simplified Chinese.
        if (t->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t.get());
            m_translator = std::move(t);
            found = true;
        }
    }
    // Removing or installing may send nothing (no table for English): tell the widgets anyway.
    QEvent ev(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &ev);
    return found || lang == AppLang::en;
}

}  // namespace kv::core
