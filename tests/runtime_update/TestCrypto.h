// Keys and certificates made by the tests themselves with OpenSSL: an Ed25519
// signing key pair for installers, and a certificate authority with a
// server certificate for 127.0.0.1.
#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace updatetest {

class SigningKeyPair {
public:
    SigningKeyPair();

    std::string publicKeyPem() const;
    // The raw 32-byte public key in base64.
    std::string publicKeyBase64() const;
    // The detached signature (64 bytes) of the data.
    std::string sign(std::string_view data) const;

private:
    std::shared_ptr<EVP_PKEY> key_;
};

struct LoopbackCertificates {
    // PEM texts.
    std::string authority;
    std::string serverCertificate;
    std::string serverKey;
};

// A new certificate authority and a certificate it issued for the address
// 127.0.0.1, valid from an hour ago for a day.
LoopbackCertificates makeLoopbackCertificates();

}  // namespace updatetest
