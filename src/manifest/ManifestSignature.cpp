/*
 * Makes Ed25519 keys, signs text and checks signatures through OpenSSL, with hex and PEM as the
 * forms outside. Generate gives a PEM that Sign accepts and a public key in the hex that Verify
 * and IsPublicKey read through FromHex. Verify answers false on malformed input and on OpenSSL
 * failures alike, while Sign and Generate throw. The OpenSSL objects sit in unique_ptrs whose
 * deleters free them on each exit.
 */
#include "manifest/ManifestSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "manifest/ManifestText.h"

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ContextDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioDeleter {
  void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

constexpr size_t kKeySize = 32;
constexpr size_t kSignatureSize = 64;

// Accepts either letter case but exactly two digits per byte after trimming, so the line feed that
// Sign appends does no harm.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex, size_t bytes) {
  hex = ManifestText::Trim(hex);
  if (hex.size() != bytes * 2) return std::nullopt;
  std::vector<unsigned char> out(bytes);
  for (size_t i = 0; i < hex.size(); ++i) {
    const char c = hex[i];
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) return std::nullopt;
    // Each digit pushes the earlier one up four bits: "a7" gives 10, then 10 * 16 + 7 = 167.
    out[i / 2] = static_cast<unsigned char>(out[i / 2] << 4 | v);
  }
  return out;
}

std::string ToHex(const unsigned char* data, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xF];
  }
  return out;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

bool ManifestSignature::IsPublicKey(std::string_view hex) { return FromHex(hex, kKeySize).has_value(); }

bool ManifestSignature::Verify(std::string_view publicKeyHex, std::string_view text, std::string_view signature) {
  const auto raw = FromHex(publicKeyHex, kKeySize);
  const auto sig = FromHex(signature, kSignatureSize);
  if (!raw || !sig) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size()));
  Context ctx(EVP_MD_CTX_new());
  // Ed25519 does its own hashing, so the digest argument must be null and the whole text goes
  // through one EVP_DigestVerify call instead of updates.
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), sig->data(), sig->size(), Bytes(text), text.size()) == 1;
}

std::string ManifestSignature::Sign(std::string_view privateKeyPem, std::string_view text) {
  // The BIO reads the caller's buffer without copying it, so the PEM must outlive the BIO.
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  // PEM can hold other key types, such as RSA, which are refused here before signing.
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) throw std::runtime_error("not an Ed25519 private key in PEM form");
  Context ctx(EVP_MD_CTX_new());
  unsigned char sig[kSignatureSize];
  size_t length = sizeof sig;
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), sig, &length, Bytes(text), text.size()) != 1) {
    throw std::runtime_error("cannot sign with the key");
  }
  return ToHex(sig, length) + "\n";
}

ManifestSignature::KeyPair ManifestSignature::Generate() {
  EVP_PKEY* made = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                             &EVP_PKEY_CTX_free);
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1) {
    throw std::runtime_error("cannot make an Ed25519 key");
  }
  // Takes over the key at once, so the throws below do not leak it.
  Key key(made);
  unsigned char pub[kKeySize];
  size_t length = sizeof pub;
  if (EVP_PKEY_get_raw_public_key(key.get(), pub, &length) != 1) throw std::runtime_error("cannot read the public key");
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    throw std::runtime_error("cannot write the private key");
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  // data points into the BIO's own memory, so it is copied before the BIO is freed on return.
  return {std::string(data, static_cast<size_t>(size)), ToHex(pub, length)};
}
