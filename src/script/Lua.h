#pragma once
// Lua 5.4 built as C++: a Lua error is a C++ exception, so destructors run when an error
// crosses host code. The library keeps C linkage for its API.
#include <lua.hpp>
