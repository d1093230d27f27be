// The installer's signature check against a key pair made by the test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <string>

#include "runtime/update/InstallerSignature.h"
#include "tests/runtime_update/TestCrypto.h"
#include "tests/support/TempFolder.h"

namespace {

using updatetest::SigningKeyPair;

// A well-formed public key of the wrong type, RSA, for the refusal test.
std::string rsaPublicKeyPem()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048});
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

TEST(InstallerSignatureKey, ReadsPemAndRawBase64Keys)
{
    const SigningKeyPair keys;
    const std::string installer = "#!/bin/sh\necho installing\n";
    const std::string signature = keys.sign(installer);
    // The same Ed25519 key as PEM, as bare base64, and as base64 with surrounding spaces and a
    // newline must all read and verify.
    const std::string texts[] = {keys.publicKeyPem(), keys.publicKeyBase64(), "  " + keys.publicKeyBase64() + "\n"};
    for (const std::string& text : texts) {
        const auto key = InstallerSignatureKey::fromText(text);
        ASSERT_TRUE(key.has_value()) << text;
        EXPECT_TRUE(key->verify(installer, signature));
    }
}

TEST(InstallerSignatureKey, RefusesTextsThatHoldNoEd25519Key)
{
    const SigningKeyPair keys;
    const std::string base64 = keys.publicKeyBase64();
    // Empty and blank text, plain words, a truncated or doubled base64 key, a PEM with too short a
    // body, an RSA key and an oversized text.
    const std::string unusable[] = {
        "",
        "   \n",
        "not a key",
        base64.substr(0, 40),
        base64 + base64,
        "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n",
        rsaPublicKeyPem(),
        std::string(5000, 'A'),
    };
    for (const std::string& text : unusable)
        EXPECT_FALSE(InstallerSignatureKey::fromText(text).has_value()) << text;
}

TEST(InstallerSignatureKey, OnlyTheMakersSignatureOfTheseExactBytesIsValid)
{
    const SigningKeyPair maker;
    const SigningKeyPair stranger;
    const auto key = InstallerSignatureKey::fromText(maker.publicKeyPem());
    ASSERT_TRUE(key.has_value());
    const std::string installer(100000, 'i');
    const std::string signature = maker.sign(installer);

    // One bit flipped at signature byte 10 and one installer byte changed at 5000 must each fail
    // verification.
    std::string flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    std::string changed = installer;
    changed[5000] = 'j';

    EXPECT_TRUE(key->verify(installer, signature));
    EXPECT_FALSE(key->verify(changed, signature));
    EXPECT_FALSE(key->verify(installer + "x", signature));
    EXPECT_FALSE(key->verify(installer, flipped));
    EXPECT_FALSE(key->verify(installer, stranger.sign(installer)));
    // Signatures of 63 or 65 bytes and an empty one fail, since an Ed25519 signature is exactly 64
    // bytes.
    EXPECT_FALSE(key->verify(installer, signature.substr(0, 63)));
    EXPECT_FALSE(key->verify(installer, signature + "x"));
    EXPECT_FALSE(key->verify(installer, ""));
    // An empty message verifies against its own signature.
    EXPECT_TRUE(key->verify("", maker.sign("")));
}

TEST(InstallerSignatureKey, ChecksFilesAndRefusesLinksAndFolders)
{
    const SigningKeyPair keys;
    const auto key = InstallerSignatureKey::fromText(keys.publicKeyBase64());
    ASSERT_TRUE(key.has_value());
    const velkarotest::TempFolder folder("velkaro-signature");
    const std::string contents = "#!/bin/sh\nexit 0\n";
    const std::string path = folder.write("VelkaroSetup", contents);
    const std::string empty = folder.write("Empty", "");
    const std::string link = folder.path() + "/Link";
    // The link points at a valid installer, yet verifyFile must refuse it; a folder and a missing
    // path are refused too.
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);

    EXPECT_TRUE(key->verifyFile(path, keys.sign(contents)));
    EXPECT_FALSE(key->verifyFile(path, keys.sign(contents + " ")));
    // An empty file verifies against the signature of empty data.
    EXPECT_TRUE(key->verifyFile(empty, keys.sign("")));
    EXPECT_FALSE(key->verifyFile(link, keys.sign(contents)));
    EXPECT_FALSE(key->verifyFile(folder.path(), keys.sign("")));
    EXPECT_FALSE(key->verifyFile(folder.path() + "/missing", keys.sign("")));
}

}  // namespace
