#include "support/StandInFixture.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"

#include <QCoreApplication>
#include <QEvent>

namespace kv::test {

void StandInFixture::SetUp()
{
    m_standIn = std::make_unique<standin::StandIn>();
    m_standIn->auth().setAnonKey(QString::fromUtf8(build::kDevAnonKey));
    ASSERT_TRUE(m_standIn->listen(0));
}

void StandInFixture::TearDown()
{
    m_standIn.reset();
    // Requests that closing clients aborted resume from the event loop: let them end here,
    // not leak past the last test.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace kv::test
