#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {

// Something loaded from an archive. It is an engine object: unloading its archive destroys
// it, and every reference to it then reads as none.
class Asset : public Object {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
