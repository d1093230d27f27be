// A test with an https server on 127.0.0.1, started before each test. The
// server's certificate comes from an authority made once per test suite,
// which every https connection of this process trusts from then on.
#pragma once

#include <gtest/gtest.h>

#include "tests/runtime_update/LoopbackHttpsServer.h"
#include "tests/runtime_update/TestCrypto.h"

namespace updatetest {

class LoopbackServerTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override { ASSERT_TRUE(server.start()); }

    static LoopbackCertificates* certificates_;
    LoopbackHttpsServer server{*certificates_};
};

}  // namespace updatetest
