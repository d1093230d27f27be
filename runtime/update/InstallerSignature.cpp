/*
 * Turns the build's key text into an Ed25519 public key and checks detached 64-byte signatures,
 * either over bytes or over a whole file read through a read-only memory map. fromText trims the
 * text, picks the PEM or the base64 reader by its first characters and rejects any key that is not
 * Ed25519. The key handle is shared by copies and freed with the last of them. verifyFile opens
 * the file without following a final symbolic link and hands the mapped bytes to verify.
 */
#include "runtime/update/InstallerSignature.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr size_t kRawKeySize = 32;

std::string_view trimmed(std::string_view text)
{
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    // The last non-space character exists whenever a first one does, so the length cannot wrap.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

EVP_PKEY* keyFromPem(std::string_view pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr)
        return nullptr;
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

EVP_PKEY* keyFromBase64(std::string_view text)
{
    // Text over 128 characters is refused before anything is allocated; the 32-byte key needs only
    // 44.
    if (text.size() > 128)
        return nullptr;
    // Decoding never yields more bytes than it reads, so a buffer the size of the text is large
    // enough.
    std::vector<unsigned char> raw(text.size());
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    if (context == nullptr)
        return nullptr;
    int length = 0;
    int tail = 0;
    EVP_DecodeInit(context);
    const bool decoded =
        EVP_DecodeUpdate(context, raw.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) >= 0 &&
        EVP_DecodeFinal(context, raw.data() + length, &tail) == 1;
    EVP_ENCODE_CTX_free(context);
    // Both parts together must give exactly 32 bytes; for example, 44 characters ending in one '='
    // decode to 32 bytes and pass.
    if (!decoded || static_cast<size_t>(length + tail) != kRawKeySize)
        return nullptr;
    return EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), kRawKeySize);
}

// A read-only view of a whole regular file.
class MappedFile {
public:
    explicit MappedFile(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return;
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            size_ = static_cast<size_t>(info.st_size);
            // mmap refuses a length of zero, so an empty file counts as open with no mapping and
            // reads as empty contents.
            if (size_ == 0) {
                open_ = true;
            } else {
                void* data = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
                if (data != MAP_FAILED) {
                    data_ = data;
                    open_ = true;
                }
            }
        }
        // The mapping stays valid after the descriptor is closed.
        close(fd);
    }
    ~MappedFile()
    {
        if (data_ != nullptr)
            munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return open_; }
    std::string_view contents() const
    {
        return data_ == nullptr ? std::string_view() : std::string_view(static_cast<const char*>(data_), size_);
    }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
    bool open_ = false;
};

}  // namespace

InstallerSignatureKey::InstallerSignatureKey(EVP_PKEY* key) : key_(key, EVP_PKEY_free) {}

std::optional<InstallerSignatureKey> InstallerSignatureKey::fromText(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    EVP_PKEY* key = text.starts_with("-----BEGIN") ? keyFromPem(text) : keyFromBase64(text);
    if (key == nullptr)
        return std::nullopt;
    // A PEM key may be of any type; only Ed25519 is kept.
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return InstallerSignatureKey(key);
}

bool InstallerSignatureKey::verify(std::string_view message, std::string_view signature) const
{
    if (signature.size() != kSignatureSize)
        return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr)
        return false;
    // An empty view may carry a null pointer (an empty file yields one), so a real address is
    // passed together with length zero.
    static const unsigned char kEmpty = 0;
    const unsigned char* bytes =
        message.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(message.data());
    // Ed25519 is checked in one pass with no separate digest, hence the null digest type and the
    // single verify call.
    const bool valid =
        EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key_.get()) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(), bytes,
                         message.size()) == 1;
    EVP_MD_CTX_free(context);
    return valid;
}

bool InstallerSignatureKey::verifyFile(const std::string& path, std::string_view signature) const
{
    const MappedFile file(path);
    return file.isOpen() && verify(file.contents(), signature);
}
