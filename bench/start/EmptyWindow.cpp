// The floor the client's start is measured against (scripts/start-bench): an empty Qt Widgets
// window with one Arabic label. It links Qt only, and says when its first frame was shown the
// way the client does (KV_LAUNCHED_AT_US, see app/ShownReporter).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <sys/time.h>

#include <cstdio>

namespace {
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_done = true;
            // After the paint is done and flushed.
            QTimer::singleShot(0, [] {
                timeval now{};
                gettimeofday(&now, nullptr);
                const long long us = now.tv_sec * 1000000LL + now.tv_usec;
                std::fprintf(stderr, "kv-shown %.1f\n", double(us - qgetenv("KV_LAUNCHED_AT_US").toLongLong()) / 1000.0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint reporter;
    if (qEnvironmentVariableIsSet("KV_LAUNCHED_AT_US"))
        app.installEventFilter(&reporter);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("مرحبا"));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(420, 760);
    window.show();
    return app.exec();
}
