#pragma once

#include "PrivateJanus.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <iostream>

namespace kv::test {

// The fixture base of the media tests: one private Janus for each suite, started before its
// first test (inside the test namespace only) and stopped after its last. KV_JANUS_LOG=1 prints
// the Janus log at the end of a suite.
class JanusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!PrivateJanus::namespaceReady())
            return;
        s_janus = new PrivateJanus;
        if (!s_janus->start()) {
            ADD_FAILURE() << "private Janus did not start:\n" << s_janus->log().toStdString();
            delete s_janus;
            s_janus = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        if (s_janus && qEnvironmentVariableIsSet("KV_JANUS_LOG"))
            std::cerr << s_janus->log().toStdString();
        delete s_janus;
        s_janus = nullptr;
    }
    // Skips outside the namespace of tests/support/netns-run.sh; fails when Janus did not start.
    // Subclasses call it first and return when it skipped or failed.
    void SetUp() override
    {
        if (!PrivateJanus::namespaceReady())
            GTEST_SKIP() << "needs the network namespace of tests/support/netns-run.sh";
        ASSERT_NE(s_janus, nullptr);
    }
    [[nodiscard]] bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

    static PrivateJanus& janus() { return *s_janus; }

private:
    static inline PrivateJanus* s_janus = nullptr;
};

}  // namespace kv::test
