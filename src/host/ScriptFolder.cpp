#include "host/ScriptFolder.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bundles/AssetBundleConfig.h"
#include "manifest/SafePath.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The entry of `folder` named `name` in any case (the exact spelling first, then the first
// in name order), or empty.
fs::path EntryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return folder / name;
  std::vector<fs::path> matches;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (Lower(e.path().filename().string()) == Lower(name)) matches.push_back(e.path());
  }
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

ScriptFolder::ScriptFolder(fs::path root, bool watch) : root_(std::move(root)), watch_(watch) {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) throw std::runtime_error("no script folder " + root_.string());
}

fs::path ScriptFolder::FileOf(const std::string& module) const {
  std::string name = module;
  const std::string suffix = AssetBundleConfig::SUFFIX;
  if (name.size() > suffix.size() && Lower(name.substr(name.size() - suffix.size())) == suffix) {
    name.resize(name.size() - suffix.size());
  }
  SafePath::Check(name, "the script name");
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(name);
  while (std::getline(in, part, '/')) parts.push_back(part);
  if (parts.empty()) return {};
  parts.back() += ".lua";
  fs::path file = root_;
  for (const std::string& p : parts) {
    file = EntryIgnoringCase(file, p);
    if (file.empty()) return {};
  }
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

std::string ScriptFolder::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + file.string());
  return std::move(text).str();
}

std::string ScriptFolder::Load(const std::string& module) {
  const fs::path file = FileOf(module);
  if (file.empty()) {
    throw std::runtime_error("cannot load script '" + module + "': no file " + (root_ / (module + ".lua")).string());
  }
  // The stamp before the read: an edit during the read is seen as a change next time.
  Stamp stamp = StampOf(file);
  std::string source = Read(file);
  loaded_[module] = Loaded{file, stamp, std::hash<std::string>{}(source)};
  return source;
}

ScriptFolder::Stamp ScriptFolder::StampOf(const fs::path& file) {
  std::error_code ec;
  Stamp s;
  s.time = fs::last_write_time(file, ec);
  if (ec) return {};
  s.size = fs::file_size(file, ec);
  s.exists = !ec;
  return s;
}

std::vector<ScriptFolder::Change> ScriptFolder::TakeChanges() {
  std::vector<Change> changes;
  // A file system's clock may tick coarsely (milliseconds): an edit of the same length made in
  // the same tick as the last one leaves the stamp as it was. So a file written in the last
  // two seconds is compared by its text as well.
  const auto recent = fs::file_time_type::clock::now() - std::chrono::seconds(2);
  for (auto& [module, loaded] : loaded_) {
    const Stamp now = StampOf(loaded.file);
    const bool stamped = !(now == loaded.stamp);
    if (!stamped && (!now.exists || now.time < recent)) continue;
    size_t digest = 0;
    if (now.exists) {
      try {
        digest = std::hash<std::string>{}(Read(loaded.file));
      } catch (const std::runtime_error&) {
        continue;  // being replaced: seen again next frame
      }
    }
    if (!stamped && digest == loaded.digest) continue;
    loaded.stamp = now;
    loaded.digest = digest;
    changes.push_back(Change{module, loaded.file, !now.exists});
  }
  return changes;
}
