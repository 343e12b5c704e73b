#pragma once
#include <string>

// A text to be written in the UTF-8 form (bytes and a 0 byte) by GenericSerializer.
struct NetUTF8String {
  std::string data;
  NetUTF8String() = default;
  explicit NetUTF8String(std::string str) : data(std::move(str)) {}
};
