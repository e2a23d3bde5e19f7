// Test entry: a QApplication on the offscreen platform, then every test.
#include "app/GuardedApplication.h"

#include <QEvent>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Room sounds go to a silent sink, and OpenAL's device probe stays out: its threads crash the
    // leak check at exit, and a test machine has no sound devices anyway.
    if (qgetenv("KV_SOUND_SINK").isEmpty())
        qputenv("KV_SOUND_SINK", "fakesink");
    if (qgetenv("GST_PLUGIN_FEATURE_RANK").isEmpty())
        qputenv("GST_PLUGIN_FEATURE_RANK", "openaldeviceprovider:NONE,openalsink:NONE,openalsrc:NONE");
    // Nothing a test writes lands in the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    // The client's own application object, so its guarded zone is under test too.
    kv::app::GuardedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KavelundTests"));
    QCoreApplication::setApplicationName(QStringLiteral("kavelund-client-tests"));
    const int result = RUN_ALL_TESTS();
    // Let what the last test left queued run out (deferred deletes, coroutines resumed from a
    // zero timer), so the leak check at exit sees only what is really lost.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result;
}
