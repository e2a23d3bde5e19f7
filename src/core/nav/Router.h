#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

namespace kv::core {

// One matched route: its template (the route's name), the concrete path, the path
// parameters and the extra handed to push().
struct RouteMatch {
    QString name;
    QString path;
    QHash<QString, QString> params;
    QVariant extra;
};

// What observers learn of a route on the stack.
struct RouteInfo {
    QString name;
    bool popup = false;
    QWidget* widget = nullptr;
};

class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RouteInfo& route, const RouteInfo* previous) = 0;
    virtual void didPop(const RouteInfo& route, const RouteInfo* below) = 0;
};

// The page stack: routes are {template, builder}; go() replaces the stack, push() adds a
// page, pushNamed() adds a page built by the caller (game pages), pushPopup() draws a
// dialog or sheet over the page, pop() removes the top.
class Router final : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(const RouteMatch&)>;

    explicit Router(QStackedWidget& stack, QObject* parent = nullptr);
    ~Router() override;

    void addRoute(QString pathTemplate, Builder builder);
    void addObserver(RouteObserver* observer) { m_observers.push_back(observer); }

    // Matches a path against the table; a parameter matches one non-empty segment.
    [[nodiscard]] std::optional<RouteMatch> match(const QString& path) const;

    bool go(const QString& path);
    bool push(const QString& path, const QVariant& extra = {});
    void pushNamed(const QString& name, QWidget* page);
    void pushPopup(const QString& name, QWidget* popup);
    bool pop();

    [[nodiscard]] int depth() const { return int(m_entries.size()); }
    [[nodiscard]] QString topName() const;
    [[nodiscard]] QWidget* topPage() const;
    // The top entry's widget, popups included.
    [[nodiscard]] QWidget* topWidget() const;
    [[nodiscard]] std::vector<RouteInfo> stack() const;

Q_SIGNALS:
    void changed();

private:
    struct Route {
        QString pathTemplate;
        QStringList segments;
        Builder builder;
    };
    struct Entry {
        RouteInfo info;
        QPointer<QWidget> widget;
    };

    QWidget* build(const QString& path, const QVariant& extra, QString* name);
    void addEntry(RouteInfo info, QWidget* widget);
    void showPopup(QWidget* popup);
    void layoutPopups();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QStackedWidget& m_stack;
    std::vector<Route> m_routes;
    std::vector<Entry> m_entries;
    std::vector<RouteObserver*> m_observers;
};

}  // namespace kv::core
