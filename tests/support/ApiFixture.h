#pragma once

#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "CannedAnswers.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"
#include "core/api/ApiClient.h"

#include <chrono>
#include <memory>

namespace kv::test {

using namespace std::chrono_literals;

// The stand-in with a backend auth client and a fresh API client on it.
class ApiFixture : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, nullptr});
    }
    void TearDown() override
    {
        api.reset();
        auth.reset();
        StandInFixture::TearDown();
    }
    kv::core::ApiClient& client(std::chrono::milliseconds limit = 20s)
    {
        api = std::make_unique<kv::core::ApiClient>(auth.get(), nullptr, kv::core::ApiClient::Options{baseUrl(), limit});
        return *api;
    }
    void signIn() { (void)kv::test::await(auth->signInAnonymously()); }
    kv::standin::CannedAnswers& canned() { return standIn().canned(); }
    const kv::standin::CannedAnswers::Received& last() { return canned().received().last(); }

    // Runs a call and gives the text of what it threw ("" when it did not throw).
    template <class T>
    static QString thrown(QCoro::Task<T> task)
    {
        try {
            (void)kv::test::await(std::move(task));
        } catch (...) {
            return kv::core::currentExceptionText();
        }
        return {};
    }

    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<kv::core::ApiClient> api;
};

}  // namespace kv::test
