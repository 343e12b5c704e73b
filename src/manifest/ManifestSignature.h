#pragma once
#include <string>
#include <string_view>

// Signed manifests: an Ed25519 signature over a manifest's text (the decoded text, for the
// compressed file list), served beside it as "<name>.sig" holding 128 hexadecimal digits. The
// client holds the public key (64 hexadecimal digits, settings "download"."update_public_key");
// the content builder holds the private key (a PEM file).
class ManifestSignature {
 public:
  static constexpr const char* kSuffix = ".sig";

  // Whether `signature` (hex, white space around it allowed) is the key's signature of `text`.
  static bool Verify(std::string_view publicKeyHex, std::string_view text, std::string_view signature);
  // The signature file's text for `text`; throws std::runtime_error on a bad key.
  static std::string Sign(std::string_view privateKeyPem, std::string_view text);

  struct KeyPair {
    std::string privatePem;
    std::string publicHex;
  };
  static KeyPair Generate();
  // 64 hexadecimal digits.
  static bool IsPublicKey(std::string_view hex);
};
