#pragma once

#include "core/i18n/Translator.h"

#include <QWidget>

namespace kv::core {

class AppSettingsNotifier;

// A full page of the client. Pages rebuild their texts whenever the language changes.
class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(const AppSettingsNotifier& settings, QWidget* parent = nullptr);

    [[nodiscard]] Translator translator() const;

protected:
    // Sets every visible text from the translator; called once the page is built and on each change.
    virtual void retranslate(const Translator& t) = 0;
    // Subclasses call this at the end of their constructor.
    void finishBuild() { retranslate(translator()); }
    void changeEvent(QEvent* event) override;

private:
    const AppSettingsNotifier& m_settings;
};

}  // namespace kv::core
