#include "core/nav/Router.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QStackedWidget>

namespace kv::core {

Q_LOGGING_CATEGORY(lcRouter, "kv.router")

Router::Router(QStackedWidget& stack, QObject* parent) : QObject(parent), m_stack(stack)
{
    m_stack.installEventFilter(this);
}

Router::~Router()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->widget)
            it->widget->deleteLater();
    }
}

void Router::addRoute(QString pathTemplate, Builder builder)
{
    Route r;
    r.segments = pathTemplate.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    r.pathTemplate = std::move(pathTemplate);
    r.builder = std::move(builder);
    m_routes.push_back(std::move(r));
}

std::optional<RouteMatch> Router::match(const QString& path) const
{
    const QString clean = path.section(QLatin1Char('?'), 0, 0);
    const QStringList segs = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const Route& r : m_routes) {
        if (r.segments.size() != segs.size())
            continue;
        RouteMatch m;
        bool ok = true;
        for (qsizetype i = 0; i < segs.size() && ok; ++i) {
            const QString& t = r.segments[i];
            if (t.startsWith(QLatin1Char(':')))
                m.params.insert(t.mid(1), segs[i]);
            else
                ok = t == segs[i];
        }
        if (ok) {
            m.name = r.pathTemplate;
            m.path = clean;
            return m;
        }
    }
    return std::nullopt;
}

QWidget* Router::build(const QString& path, const QVariant& extra, QString* name)
{
    auto m = match(path);
    if (!m) {
        qCWarning(lcRouter) << "[router] no route for" << path;
        return nullptr;
    }
    m->extra = extra;
    *name = m->name;
    for (const Route& r : m_routes) {
        if (r.pathTemplate == m->name)
            return r.builder(*m);
    }
    return nullptr;
}

void Router::addEntry(RouteInfo info, QWidget* widget)
{
    const RouteInfo* previous = m_entries.empty() ? nullptr : &m_entries.back().info;
    const RouteInfo previousCopy = previous ? *previous : RouteInfo{};
    info.widget = widget;
    if (info.popup) {
        showPopup(widget);
    } else {
        m_stack.addWidget(widget);
        m_stack.setCurrentWidget(widget);
    }
    m_entries.push_back({info, widget});
    for (RouteObserver* o : m_observers)
        o->didPush(info, previous ? &previousCopy : nullptr);
    Q_EMIT changed();
}

bool Router::go(const QString& path)
{
    QString name;
    QWidget* page = build(path, {}, &name);
    if (!page)
        return false;
    // Replacing the stack is neither a push nor a pop for the observers.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->widget) {
            m_stack.removeWidget(it->widget);
            it->widget->deleteLater();
        }
    }
    m_entries.clear();
    m_stack.addWidget(page);
    m_stack.setCurrentWidget(page);
    m_entries.push_back({RouteInfo{name, false, page}, page});
    Q_EMIT changed();
    return true;
}

bool Router::push(const QString& path, const QVariant& extra)
{
    QString name;
    QWidget* page = build(path, extra, &name);
    if (!page)
        return false;
    addEntry(RouteInfo{name, false, nullptr}, page);
    return true;
}

void Router::pushNamed(const QString& name, QWidget* page) { addEntry(RouteInfo{name, false, nullptr}, page); }

void Router::pushPopup(const QString& name, QWidget* popup) { addEntry(RouteInfo{name, true, nullptr}, popup); }

bool Router::pop()
{
    if (m_entries.size() <= 1)
        return false;
    Entry top = m_entries.back();
    m_entries.pop_back();
    if (top.widget) {
        if (!top.info.popup)
            m_stack.removeWidget(top.widget);
        top.widget->hide();
        top.widget->deleteLater();
    }
    const RouteInfo& below = m_entries.back().info;
    if (!top.info.popup && m_entries.back().widget && !below.popup)
        m_stack.setCurrentWidget(m_entries.back().widget);
    for (RouteObserver* o : m_observers)
        o->didPop(top.info, &below);
    Q_EMIT changed();
    return true;
}

QString Router::topName() const { return m_entries.empty() ? QString() : m_entries.back().info.name; }

QWidget* Router::topPage() const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->info.popup)
            return it->widget;
    }
    return nullptr;
}

QWidget* Router::topWidget() const { return m_entries.empty() ? nullptr : m_entries.back().widget.data(); }

std::vector<RouteInfo> Router::stack() const
{
    std::vector<RouteInfo> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.push_back(e.info);
    return out;
}

void Router::showPopup(QWidget* popup)
{
    // Drawn over the page area, above the stack.
    QWidget* host = m_stack.parentWidget() ? m_stack.parentWidget() : &m_stack;
    popup->setParent(host);
    popup->setGeometry(m_stack.geometry());
    popup->show();
    popup->raise();
}

void Router::layoutPopups()
{
    for (const Entry& e : m_entries) {
        if (e.info.popup && e.widget)
            e.widget->setGeometry(m_stack.geometry());
    }
}

bool Router::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_stack && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        layoutPopups();
    return QObject::eventFilter(watched, event);
}

}  // namespace kv::core
