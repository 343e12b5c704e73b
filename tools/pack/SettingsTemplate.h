#pragma once
#include <nlohmann/json_fwd.hpp>

namespace pack {

// A complete, fresh settings.json: a random scrambler key and a freshly generated section for
// every subsystem that keeps configuration there.
nlohmann::json NewSettings();

}  // namespace pack
