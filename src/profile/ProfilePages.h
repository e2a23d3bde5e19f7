#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace kv::core {
class Router;
}

namespace kv::profile {

// Where the profile's own pages (album, visitors, a picture, the stories) go: on the router's
// stack when there is one, else over the host's window, filling it.
class ProfilePages final {
public:
    ProfilePages(core::Router* router, QWidget& host);

    void open(const QString& name, QWidget* page);
    // Takes the page away: popped when it is the router's top, else deleted later.
    void close(QWidget* page);

private:
    QPointer<core::Router> m_router;
    QPointer<QWidget> m_host;
};

}  // namespace kv::profile
