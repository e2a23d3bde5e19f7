/*
 * Lays out a title, the route's path, the details and a note in one column. The path and the
 * details are set once in the constructor, while the title and the note get their text in
 * retranslate() and so follow the language.
 */
#include "app/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv::app {

PlaceholderPage::PlaceholderPage(const core::AppSettingsNotifier& settings, QString titleKey,
                                 const core::RouteMatch& route, QStringList details, QWidget* parent)
    : Page(settings, parent),
      m_titleKey(std::move(titleKey)),
      m_details(std::move(details)),
      m_title(new QLabel(this)),
      m_route(new QLabel(this)),
      m_detailLabel(new QLabel(this)),
      m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("placeholder:") + route.name);
    for (QLabel* l : {m_title, m_route, m_detailLabel, m_note}) {
        // Plain text keeps markup in a path or a detail from being rendered.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // leading edge: mirrors for right to left
        l->setWordWrap(true);
    }
    m_title->setProperty("role", QStringLiteral("title"));
    m_route->setProperty("role", QStringLiteral("muted"));
    m_note->setProperty("role", QStringLiteral("muted"));
    m_route->setText(route.path);
    m_detailLabel->setText(m_details.join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->addWidget(m_title);
    layout->addWidget(m_route);
    layout->addWidget(m_detailLabel);
    layout->addWidget(m_note);
    // Holds the rows at the top, and is the item addBody() inserts in front of.
    layout->addStretch(1);
    finishBuild();
}

void PlaceholderPage::addBody(QWidget* body)
{
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* box = static_cast<QVBoxLayout*>(layout());
    body->setParent(this);
    // With four labels and the stretch, count() is 5, so the first body lands at index 4, right
    // under the note; a second one lands at 5, after the first.
    box->insertWidget(box->count() - 1, body, 1);
}

QString PlaceholderPage::titleText() const { return m_title->text(); }
QString PlaceholderPage::routeText() const { return m_route->text(); }

void PlaceholderPage::retranslate(const core::Translator& t)
{
    m_title->setText(t.tr(m_titleKey));
    m_note->setText(t.tr("coming_soon"));
}

}  // namespace kv::app
