#pragma once
#include <string>

namespace app {

// Writes the editor definitions (a Lua language-server meta file) and the API reference
// (Markdown) of the script face the program installs, each when its path is not empty.
// The bindings are installed into a state of their own, as the program installs them, and
// written from what they recorded. Throws when a file cannot be written.
void WriteLuaApi(const std::string& definitionsPath, const std::string& referencePath);

}  // namespace app
