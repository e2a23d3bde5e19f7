#pragma once

#include "StandIn.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {

// Starts the stand-in in-process on a free loopback port for each test.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] standin::StandIn& standIn() { return *m_standIn; }
    [[nodiscard]] QUrl baseUrl() const { return m_standIn->baseUrl(); }

private:
    std::unique_ptr<standin::StandIn> m_standIn;
};

}  // namespace kv::test
