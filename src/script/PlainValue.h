#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace script {

// A Lua value that means the same in any Lua state and on any thread: nil, a boolean, an
// integer, a float or a string.
using PlainValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

}  // namespace script
