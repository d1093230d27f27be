/*
 * Builds test key material with OpenSSL: an Ed25519 key pair that signs data and exports its
 * public key as PEM or raw base64, and a self-signed P-256 authority that signs a server
 * certificate for 127.0.0.1. Each checked OpenSSL step goes through require, which throws
 * std::runtime_error naming the step. PEM output is written into a memory BIO and copied out as a
 * std::string by pemText.
 */
#include "tests/runtime_update/TestCrypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <vector>

namespace updatetest {

namespace {

void require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL: ") + what);
}

// The shared_ptr calls EVP_PKEY_free when its last copy goes; a null key from failed generation
// throws here instead.
std::shared_ptr<EVP_PKEY> owned(EVP_PKEY* key)
{
    require(key != nullptr, "key generation");
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

// write receives a memory BIO and must return 1. The bytes are copied into the string before
// BIO_free, because data points into the BIO's own buffer.
template <typename Write>
std::string pemText(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    require(bio != nullptr && write(bio) == 1, "PEM writing");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    // The issuer is given as context so that extensions such as the authority key identifier can
    // be taken from its certificate.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "certificate extension");
    X509_EXTENSION_free(extension);
}

// Version value 2 means an X.509 v3 certificate, which extensions need. Validity runs from an hour
// before now to a day after. Issuer name and signature are left to the caller.
X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    X509* certificate = X509_new();
    require(certificate != nullptr, "certificate");
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velkaro tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    return certificate;
}

std::string certificatePem(X509* certificate)
{
    return pemText([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

}  // namespace

SigningKeyPair::SigningKeyPair() : key_(owned(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))) {}

std::string SigningKeyPair::publicKeyPem() const
{
    return pemText([this](BIO* bio) { return PEM_write_bio_PUBKEY(bio, key_.get()); });
}

std::string SigningKeyPair::publicKeyBase64() const
{
    // An Ed25519 public key is 32 raw bytes; their base64 is 44 characters plus the terminating
    // NUL that EVP_EncodeBlock writes, which fits in 64.
    unsigned char raw[32];
    size_t size = sizeof raw;
    require(EVP_PKEY_get_raw_public_key(key_.get(), raw, &size) == 1 && size == sizeof raw, "raw public key");
    unsigned char text[64];
    const int length = EVP_EncodeBlock(text, raw, static_cast<int>(size));
    return std::string(reinterpret_cast<char*>(text), static_cast<size_t>(length));
}

std::string SigningKeyPair::sign(std::string_view data) const
{
    // Ed25519 signs the whole message in one step, so no digest is named. The context is freed
    // before require can throw, and a signature is 64 bytes.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t size = sizeof signature;
    const bool signedOk = context != nullptr &&
                          EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_.get()) == 1 &&
                          EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(data.data()),
                                         data.size()) == 1;
    EVP_MD_CTX_free(context);
    require(signedOk, "signing");
    return std::string(reinterpret_cast<char*>(signature), size);
}

LoopbackCertificates makeLoopbackCertificates()
{
    const auto authorityKey = owned(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    X509* authority = newCertificate(authorityKey.get(), "Velkaro test authority", 1);
    // Issuer name equal to subject name makes the authority self-signed.
    X509_set_issuer_name(authority, X509_get_subject_name(authority));
    addExtension(authority, authority, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(authority, authority, NID_subject_key_identifier, "hash");
    require(X509_sign(authority, authorityKey.get(), EVP_sha256()) > 0, "signing the authority");

    const auto serverKey = owned(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    X509* server = newCertificate(serverKey.get(), "127.0.0.1", 2);
    X509_set_issuer_name(server, X509_get_subject_name(authority));
    addExtension(server, authority, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server, authority, NID_key_usage, "critical,digitalSignature");
    addExtension(server, authority, NID_ext_key_usage, "serverAuth");
    addExtension(server, authority, NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(server, authority, NID_authority_key_identifier, "keyid");
    require(X509_sign(server, authorityKey.get(), EVP_sha256()) > 0, "signing the server certificate");

    LoopbackCertificates result;
    result.authority = certificatePem(authority);
    result.serverCertificate = certificatePem(server);
    // The private key is written with no cipher and no passphrase, matching the QSslKey that
    // LoopbackHttpsServer builds without one.
    result.serverKey = pemText([&serverKey](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    // The certificates are freed once their PEM texts are taken; the keys free themselves through
    // their shared_ptr.
    X509_free(server);
    X509_free(authority);
    return result;
}

}  // namespace updatetest
