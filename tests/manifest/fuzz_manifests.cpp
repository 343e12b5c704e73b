// The manifest readers on arbitrary text: each either reads it or throws ManifestError, and
// what it reads is written back into text it reads again the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/ManifestError.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/VersionFile.h"

// The first byte picks the reader and the rest is its text, so one corpus can serve all five. A
// broken rule calls __builtin_trap, which ends the process and is not an exception the catch below
// could take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte data[0] would read past the buffer and size - 1 would wrap round to a
  // huge length.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 5) {
      case 0: {
        const auto entries = FileList::Parse(text, "file.txt");
        if (FileList::Parse(FileList::Write(entries), "again").size() != entries.size()) __builtin_trap();
        break;
      }
      case 1: {
        const auto props = InfoFile::Parse(text, "info.txt");
        for (const auto& p : props) {
          // The first dollar ends the key and the second ends the value, so a dollar left in
          // either means a wrong split.
          if (p.key.find('$') != std::string::npos || p.value.find('$') != std::string::npos) __builtin_trap();
        }
        break;
      }
      case 2: {
        const auto entries = ModuleDependencyTable::Parse(text, "module_dependency.txt");
        if (ModuleDependencyTable::Parse(ModuleDependencyTable::Write(entries), "again") != entries) __builtin_trap();
        break;
      }
      case 3: {
        const auto modules = OwnedModulesFile::Parse(text);
        for (const auto& m : modules) {
          if (m.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        }
        break;
      }
      // Takes the remaining remainder, 4.
      default: {
        const uint32_t v = VersionFile::Parse(text, "version.txt");
        if (VersionFile::Parse(VersionFile::Write(v), "again") != v) __builtin_trap();
      }
    }
  } catch (const ManifestError&) {
  }
  return 0;
}
