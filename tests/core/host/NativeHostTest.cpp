/*
 * Checks that NativeHost remembers a power request with its method and arguments and counts it,
 * and that a method the channel does not know is reported as an exception.
 */
#include "core/host/NativeHost.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeHost, ThePowerChannelKeepsTheLastRequest)
{
    kv::core::NativeHost host;
    // Before the first call there is no request at all, so callers have to test the optional
    // before reading it.
    EXPECT_FALSE(host.lastRequest().has_value());
    (void)kv::test::await(host.invoke(QStringLiteral("kavelund/power"), QStringLiteral("setKeepAwake"),
                                      QVariantMap{{QStringLiteral("keepAwake"), true}}));
    ASSERT_TRUE(host.lastRequest().has_value());
    EXPECT_EQ(host.lastRequest()->method, "setKeepAwake");
    // The arguments are kept with their type: the value compares equal to a boolean true.
    EXPECT_EQ(host.lastRequest()->arguments.value("keepAwake"), QVariant(true));
    EXPECT_EQ(host.requestCount(), 1);
}

TEST(NativeHost, AnUnknownMethodFails)
{
    kv::core::NativeHost host;
    // The error surfaces when the result is awaited, so the await has to be inside the macro.
    EXPECT_THROW((void)kv::test::await(host.invoke(QStringLiteral("kavelund/power"), QStringLiteral("reboot"), {})),
                 std::runtime_error);
}

}  // namespace
