/*
 * Shows the welcome text with two buttons, one opening the privacy page and one accepting. The
 * constructor lays out labels that are still empty, and retranslate() fills them, again on a
 * language change. Accepting writes the flag through the preferences first and navigates only
 * afterwards, so a failed write leaves the user on this page.
 */
#include "legal/WelcomePage.h"

#include "core/settings/Preferences.h"
#include "core/nav/Router.h"
#include "core/settings/StorageError.h"

#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::legal {

namespace {
QLabel* label(QWidget* parent, qreal points, int weight)
{
    auto* l = new QLabel(parent);
    // Keeps translated text literal, with no guessing at rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    return l;
}

// The returned layout has no parent until the caller adds it to another layout. A layout does not
// own its widgets, so the icon gets the page as its parent here, as the labels did in label().
QLayout* block(QWidget* parent, const QString& icon, QLabel* head, QLabel* body)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    auto* i = new QLabel(icon, parent);
    i->setStyleSheet(QStringLiteral("color: palette(highlight); font-size: 22px;"));
    // Spans both rows, so the icon stands beside the heading and the body.
    grid->addWidget(i, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(head, 0, 1);
    grid->addWidget(body, 1, 1);
    // The text column takes all spare width, which gives the wrapping labels room.
    grid->setColumnStretch(1, 1);
    return grid;
}
}  // namespace

WelcomePage::WelcomePage(const core::AppSettingsNotifier& settings, core::Preferences& prefs, core::Router& router,
                         QWidget* parent)
    : Page(settings, parent), m_prefs(prefs), m_router(router)
{
    m_icon = new QLabel(QStringLiteral("🎙"), this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setStyleSheet(QStringLiteral("font-size: 56px; color: palette(highlight);"));
    m_title = label(this, 22, 800);
    m_title->setAlignment(Qt::AlignCenter);
    m_privacyHead = label(this, 15, 800);
    m_privacyBody = label(this, 13, 400);
    m_permsHead = label(this, 15, 800);
    m_permsBody = label(this, 13, 400);
    for (QLabel* body : {m_privacyBody, m_permsBody})
        body->setProperty("role", QStringLiteral("muted"));
    m_readPrivacy = new QPushButton(this);
    m_readPrivacy->setFlat(true);
    m_agree = new QPushButton(this);
    QFont f = m_agree->font();
    f.setPointSize(16);
    f.setBold(true);
    m_agree->setFont(f);
    m_agree->setMinimumHeight(48);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(16);
    // This stretch and the equal one further down share the spare height, centring the text
    // between them and leaving the agree button at the bottom edge.
    v->addStretch(1);
    v->addWidget(m_icon);
    v->addWidget(m_title);
    v->addLayout(block(this, QStringLiteral("🔒"), m_privacyHead, m_privacyBody));
    v->addLayout(block(this, QStringLiteral("🎧"), m_permsHead, m_permsBody));
    v->addWidget(m_readPrivacy, 0, Qt::AlignHCenter);
    v->addStretch(1);
    v->addWidget(m_agree);

    connect(m_readPrivacy, &QPushButton::clicked, this, [this] { m_router.push(QStringLiteral("/privacy")); });
    connect(m_agree, &QPushButton::clicked, this, &WelcomePage::acceptWelcome);
    // Comes after all widgets exist, because retranslate() writes to them without null checks.
    finishBuild();
}

QString WelcomePage::titleText() const { return m_title->text(); }

void WelcomePage::retranslate(const core::Translator& t)
{
    m_title->setText(t.tr("welcome_title"));
    m_privacyHead->setText(t.tr("welcome_privacy_head"));
    m_privacyBody->setText(t.tr("welcome_privacy_body"));
    m_permsHead->setText(t.tr("welcome_perms_head"));
    m_permsBody->setText(t.tr("welcome_perms_body"));
    m_readPrivacy->setText(QStringLiteral("🛡  ") + t.tr("welcome_read_privacy"));
    m_agree->setText(t.tr("welcome_agree"));
}

void WelcomePage::acceptWelcome()
{
    // Only a StorageError is handled here; other exceptions pass through to the caller.
    try {
        m_prefs.setBoolean(QString::fromLatin1(kAcceptedKey), true);
    } catch (const core::StorageError& e) {
        // The page stays; the button can be pressed again.
        qWarning() << "[welcome] could not store the agreement:" << e.what();
        // Without this return the user would move on with no stored agreement.
        return;
    }
    m_router.go(QStringLiteral("/auth"));
}

}  // namespace kv::legal
