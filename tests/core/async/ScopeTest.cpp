#include "core/async/Scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kv::core::Provider;
using kv::core::Scope;

std::vector<std::string>* g_log = nullptr;

struct Service {
    explicit Service(std::string n) : name(std::move(n)) { g_log->push_back("make " + name); }
    ~Service() { g_log->push_back("drop " + name); }
    std::string name;
};

const Provider<Service> first{"first", [](Scope&) { return std::make_unique<Service>("first"); }};
const Provider<Service> second{"second", [](Scope& s) {
                                   return std::make_unique<Service>("second after " + s.read(first).name);
                               }};

class ScopeTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(ScopeTest, CreatesOnFirstReadOnceAndDropsInReverseOrder)
{
    {
        Scope scope;
        EXPECT_TRUE(log.empty());
        Service& s2 = scope.read(second);
        EXPECT_EQ(&s2, &scope.read(second));
        EXPECT_EQ(s2.name, "second after first");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"make first", "make second after first", "drop second after first",
                                             "drop first"}));
}

TEST_F(ScopeTest, OverrideReplacesTheFactoryAndValueIsTheSameInstance)
{
    Scope scope;
    auto given = std::make_unique<Service>("given");
    Service* raw = given.get();
    scope.overrideValue(first, std::move(given));
    EXPECT_EQ(&scope.read(first), raw);
    EXPECT_EQ(scope.read(second).name, "second after given");
}

TEST_F(ScopeTest, OverrideAfterFirstReadIsRefused)
{
    Scope scope;
    (void)scope.read(first);
    EXPECT_THROW(scope.overrideValue(first, std::make_unique<Service>("late")), std::logic_error);
}

TEST_F(ScopeTest, FailingFactoryLeavesNothingBehindAndCanBeRetried)
{
    Scope scope;
    int calls = 0;
    const Provider<Service> flaky{"flaky", [&calls](Scope&) -> std::unique_ptr<Service> {
                                      if (++calls == 1)
                                          throw std::runtime_error("not yet");
                                      return std::make_unique<Service>("flaky");
                                  }};
    EXPECT_THROW((void)scope.read(flaky), std::runtime_error);
    EXPECT_EQ(scope.read(flaky).name, "flaky");
}

}  // namespace
