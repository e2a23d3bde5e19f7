// Test entry: a QApplication on the offscreen platform, then every test.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Nothing a test writes lands in the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KavelundTests"));
    QCoreApplication::setApplicationName(QStringLiteral("kavelund-client-tests"));
    return RUN_ALL_TESTS();
}
