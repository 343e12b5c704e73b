#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "net/NetCharArrayString.h"
#include "net/NetUTF8String.h"

// A loosely typed value, as a script hands it to the message writer; GenericSerializer picks
// the wire form by the alternative it holds. Signed 8-bit values and characters are carried
// but have no wire form, so they write nothing; std::monostate is an absent value.
using NetValue = std::variant<std::monostate, bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, uint64_t, int64_t,
                              float, double, std::string, NetUTF8String, NetCharArrayString, int8_t, char16_t>;
