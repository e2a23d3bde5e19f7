/*
 * Puts a page on the router's stack or, without a router, lays it over the host's window and keeps
 * it that size with an event filter. open() takes charge of the page, and close() undoes whichever
 * way it was shown.
 */
#include "profile/ProfilePages.h"

#include "core/nav/Router.h"

#include <QEvent>
#include <QWidget>

namespace kv::profile {

namespace {
// Keeps an over-the-window page the size of its window.
class FillWindow final : public QObject {
public:
    // Being the page's child, the filter dies with the page, so m_page never dangles.
    FillWindow(QWidget* page, QWidget* window) : QObject(page), m_page(page)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_page->setGeometry(static_cast<QWidget*>(watched)->rect());
        // False lets the window go on to handle its own resize.
        return false;
    }

private:
    QWidget* m_page;
};
}  // namespace

ProfilePages::ProfilePages(core::Router* router, QWidget& host) : m_router(router), m_host(&host) {}

void ProfilePages::open(const QString& name, QWidget* page)
{
    if (!page)
        return;
    if (m_router) {
        m_router->pushNamed(name, page);
        return;
    }
    if (!m_host) {
        delete page;
        return;
    }
    QWidget* window = m_host->window();
    page->setParent(window);
    page->setAutoFillBackground(true);
    page->setGeometry(window->rect());
    new FillWindow(page, window);
    // setParent() hides a widget, so it has to be shown again.
    page->show();
    page->raise();
}

void ProfilePages::close(QWidget* page)
{
    if (!page)
        return;
    if (m_router && m_router->topPage() == page) {
        m_router->pop();
        return;
    }
    // The page's own code may still be on the call stack here, so it is hidden now and destroyed
    // from the event loop.
    page->hide();
    page->deleteLater();
}

}  // namespace kv::profile
