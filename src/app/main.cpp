#include "BuildConfig.h"
#include "app/Bootstrap.h"
#include "app/ErrorHooks.h"
#include "app/GuardedApplication.h"
#include "app/RootApp.h"
#include "app/ShownReporter.h"
#include "core/MediaCheck.h"
#include "core/api/UserErrorText.h"
#include "core/crash/CrashReporter.h"
#include "core/async/Scope.h"
#include "core/async/Spawn.h"
#include "core/i18n/Translator.h"

#include <QMessageBox>
#include <QTimer>

namespace {

QCoro::Task<> start(kv::app::GuardedApplication& app, std::unique_ptr<kv::app::StartedApp>& started)
{
    QString failure;
    QString shown;
    const kv::core::Translator t(kv::core::AppLang::ar);
    try {
        // Named, not a braced temporary: g++ 12 destroys such temporaries twice inside co_await.
        kv::app::BootstrapConfig config{QString::fromUtf8(kv::build::kBackendAnonKey),
                                        QString::fromUtf8(kv::build::kBackendUrl), QString()};
        config.mediaCheckProgram = kv::core::MediaCheck::programBesideClient();
        started = co_await kv::app::bootstrap(std::move(config));
        co_return;
    } catch (...) {
        failure = kv::core::currentExceptionText();
        shown = kv::core::userErrorText(std::current_exception(), t);
    }
    // A start that fails is reported, then said plainly, then the process ends: a process
    // without a window would have no way to be closed.
    co_await kv::core::reportZoneError(failure);
    // The report carries the technical text; the user reads a sentence.
    QMessageBox box(QMessageBox::Critical, t.tr("start_failed"), shown, QMessageBox::Close);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    app.exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    kv::app::GuardedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kavelund"));
    QCoreApplication::setApplicationName(QStringLiteral("kavelund-client"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kv::build::kAppVersion));

    kv::core::CrashReporter reporter(QUrl(QString::fromUtf8(kv::build::kApiHost)),
                                     QString::fromUtf8(kv::build::kAppVersion));
    kv::core::CrashReporter::setInstance(&reporter);
    kv::app::installErrorHooks();
    kv::app::ShownReporter::installIfAsked();

    std::unique_ptr<kv::app::StartedApp> started;
    QTimer::singleShot(0, &app, [&] { kv::core::spawn(start(app, started)); });
    const int rc = app.exec();
    started.reset();
    kv::core::CrashReporter::setInstance(nullptr);
    return rc;
}
