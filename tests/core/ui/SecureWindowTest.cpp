/*
 * Checks that the secure flag is counted: the setter hears true from the first holder and false
 * when the last one lets go, with nothing in between. An exception from the setter stays inside
 * and leaves the count correct.
 */
#include "core/ui/SecureWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using kv::core::SecureWindow;

TEST(SecureWindow, SecureExactlyWhileSomeoneHoldsIt)
{
    std::vector<bool> calls;
    SecureWindow flag([&](bool secure) { calls.push_back(secure); });
    flag.acquire();
    flag.acquire();
    flag.release();
    // Two acquires and one release have sent a single true, since one holder is left.
    EXPECT_EQ(calls, (std::vector<bool>{true}));
    flag.release();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    flag.release();  // at zero: nothing is sent
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(flag.holders(), 0);
}

TEST(SecureWindow, AFailedNativeCallIsLoggedAndTheCountStillChanges)
{
    int calls = 0;
    SecureWindow flag([&](bool) {
        ++calls;
        throw std::runtime_error("channel missing");
    });
    EXPECT_NO_THROW(flag.acquire());
    EXPECT_EQ(flag.holders(), 1);
    EXPECT_NO_THROW(flag.release());
    EXPECT_EQ(flag.holders(), 0);
    // One call for acquire and one for release: the failure of the first does not stop the second
    // from being tried.
    EXPECT_EQ(calls, 2);
}

TEST(SecureWindow, ThePlatformSetterNeverFailsItsCaller)
{
    SecureWindow flag;
    EXPECT_NO_THROW(flag.acquire());
    EXPECT_NO_THROW(flag.release());
}

}  // namespace
