#pragma once
#include <cstdint>
#include <string>

// A text to be written as a fixed character array of `length` bytes by GenericSerializer.
struct NetCharArrayString {
  std::string data;
  int32_t length = 0;
  NetCharArrayString() = default;
  NetCharArrayString(std::string str, int32_t len) : data(std::move(str)), length(len) {}
};
