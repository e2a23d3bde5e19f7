#pragma once

#include "core/ui/Page.h"
#include "core/nav/Router.h"

class QLabel;

namespace kv::app {

// Stands for a page that a later part of the client builds: shows its title, the route and
// what the route handed it.
class PlaceholderPage final : public core::Page {
    Q_OBJECT
public:
    PlaceholderPage(const core::AppSettingsNotifier& settings, QString titleKey, const core::RouteMatch& route,
                    QStringList details, QWidget* parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString routeText() const;
    [[nodiscard]] QStringList details() const { return m_details; }
    // Puts a widget under the details (the page owns it).
    void addBody(QWidget* body);

protected:
    void retranslate(const core::Translator& t) override;

private:
    QString m_titleKey;
    QStringList m_details;
    QLabel* m_title;
    QLabel* m_route;
    QLabel* m_detailLabel;
    QLabel* m_note;
};

}  // namespace kv::app
