// Detached Ed25519 signatures of downloaded installers, checked with OpenSSL
// against the public key that the build names. Only the public key is ever
// in the program; the maker signs installers elsewhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

class InstallerSignatureKey {
public:
    static constexpr size_t kSignatureSize = 64;

    // The key from a PEM public key ("-----BEGIN PUBLIC KEY-----") or from the
    // raw 32-byte key in base64; nothing when the text holds no Ed25519 key.
    static std::optional<InstallerSignatureKey> fromText(std::string_view text);

    // The signature (64 bytes) is valid for these bytes.
    bool verify(std::string_view message, std::string_view signature) const;
    // The signature is valid for the contents of the regular file at `path`
    // (read through a memory map; a symbolic link is refused).
    bool verifyFile(const std::string& path, std::string_view signature) const;

private:
    explicit InstallerSignatureKey(EVP_PKEY* key);

    std::shared_ptr<EVP_PKEY> key_;
};
