/*
 * Works out a signature on request and names its parameters: two given names for three parameters
 * leave the third as arg3.
 */
#include "script/Signature.h"

namespace script {

ApiSignature Signature::Describe() const {
  ApiSignature s = describe_ != nullptr ? describe_() : ApiSignature{};
  for (size_t i = 0; i < s.params.size(); ++i) {
    s.params[i].name = i < names_.size() ? names_[i] : "arg" + std::to_string(i + 1);
  }
  return s;
}

}  // namespace script
