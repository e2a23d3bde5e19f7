/*
 * Counts holders and calls the setter only when the count leaves zero or returns to it. With two
 * holders, the first acquire switches the protection on and the second release switches it off.
 * The count changes before the setter runs and a throwing setter is only logged, so a failure does
 * not upset the pairing of acquire and release.
 */
#include "core/ui/SecureWindow.h"

#include "core/async/Spawn.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

#include <stdexcept>
#include <string>

#ifdef Q_OS_WIN
#include "core/ui/win/WindowAffinity.h"
#endif

Q_LOGGING_CATEGORY(lcSecure, "kv.secure")

namespace kv::core {

const Provider<SecureWindow> secureWindowProvider{"secureWindow",
                                                  [](Scope&) { return std::make_unique<SecureWindow>(); }};

SecureWindow::SecureWindow(Setter setter, QObject* parent) : QObject(parent), m_setter(std::move(setter)) {}

void SecureWindow::acquire()
{
    if (m_count++ == 0)
        apply(true);
}

void SecureWindow::release()
{
    // An extra release is ignored, which keeps the count from going below zero.
    if (m_count == 0)
        return;
    if (--m_count == 0)
        apply(false);
}

void SecureWindow::apply(bool secure)
{
    try {
        if (m_setter)
            m_setter(secure);
    } catch (...) {
        qCWarning(lcSecure).noquote() << QStringLiteral("🔒 setSecure(%1): ").arg(secure ? "true" : "false") +
                                             currentExceptionText();
    }
}

SecureWindow::Setter SecureWindow::platformSetter()
{
    return [](bool secure) {
#ifdef Q_OS_WIN
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            // Asking for winId() would create a native window, so widgets that have none yet are
            // passed over.
            if (!w->isWindow() || !w->testAttribute(Qt::WA_WState_Created))
                continue;
            unsigned long code = 0;
            if (!kv::win::setExcludedFromCapture(reinterpret_cast<void*>(w->winId()), secure, &code))
                throw std::runtime_error("SetWindowDisplayAffinity failed with " + std::to_string(code));
        }
#else
        qCInfo(lcSecure).noquote() << QStringLiteral("🔒 setSecure(%1): no capture protection on this platform")
                                          .arg(secure ? "true" : "false");
#endif
    };
}

}  // namespace kv::core
