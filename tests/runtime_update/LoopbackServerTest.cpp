/*
 * Makes the certificates once per suite and adds their authority to the process's default trust
 * before any server starts; teardown frees them.
 */
#include "tests/runtime_update/LoopbackServerTest.h"

#include "tests/runtime_update/UpdateTestSupport.h"

namespace updatetest {

LoopbackCertificates* LoopbackServerTest::certificates_ = nullptr;

void LoopbackServerTest::SetUpTestSuite()
{
    certificates_ = new LoopbackCertificates(makeLoopbackCertificates());
    trustAuthority(certificates_->authority);
}

void LoopbackServerTest::TearDownTestSuite()
{
    delete certificates_;
    certificates_ = nullptr;
}

}  // namespace updatetest
