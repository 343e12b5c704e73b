#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {

// Something loaded from an archive. It is an engine object owned through a std::shared_ptr:
// unloading its archive lets go of it, so it is destroyed (and every reference by id reads
// as none) unless something still draws with it.
class Asset : public Object, public std::enable_shared_from_this<Asset> {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
