/*
 * Builds a centred title and an agree button whose texts come from retranslate(). A click runs
 * agree(), which stores the acceptance and then navigates, whether or not the storing worked.
 */
#include "app/WelcomePlaceholderPage.h"

#include "core/Preferences.h"
#include "core/Router.h"
#include "core/Spawn.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::app {

Q_LOGGING_CATEGORY(lcWelcome, "kv.welcome")

WelcomePlaceholderPage::WelcomePlaceholderPage(const core::AppSettingsNotifier& settings, core::Preferences& prefs,
                                               core::Router& router, QWidget* parent)
    : Page(settings, parent), m_prefs(prefs), m_router(router)
{
    m_title = new QLabel;
    // Keeps markup characters in a translation from being read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setProperty("role", QStringLiteral("title"));
    m_agree = new QPushButton;
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    // The alignment keeps the button at its own size instead of stretching it across the page.
    layout->addWidget(m_agree, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(m_agree, &QPushButton::clicked, this, &WelcomePlaceholderPage::agree);
    finishBuild();
}

void WelcomePlaceholderPage::retranslate(const core::Translator& t)
{
    m_title->setText(t.tr("welcome_title"));
    m_agree->setText(t.tr("welcome_agree"));
}

void WelcomePlaceholderPage::agree()
{
    try {
        // StartGateScreen reads this same key to choose between "/auth" and "/welcome", so the two
        // must stay equal.
        m_prefs.setBoolean(QStringLiteral("welcome_accepted"), true);
    } catch (...) {
        // Not remembered: the page comes again at the next start; going on is still right.
        qCWarning(lcWelcome).noquote() << "[welcome] storing the acceptance failed (non-fatal):"
                                       << core::currentExceptionText();
    }
    // Outside the try, so a failed write can't hold the user here.
    m_router.go(QStringLiteral("/auth"));
}

}  // namespace kv::app
