// Test entry: a QApplication on the offscreen platform, then every test.
#include "app/GuardedApplication.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Nothing a test writes lands in the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    // The client's own application object, so its guarded zone is under test too.
    kv::app::GuardedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KavelundTests"));
    QCoreApplication::setApplicationName(QStringLiteral("kavelund-client-tests"));
    return RUN_ALL_TESTS();
}
