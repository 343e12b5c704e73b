/*
 * Turns a content folder and its optional content.json into a ContentTree, stopping with an
 * exception at what could not be packed or listed. Read walks the folder into a list of relative
 * paths, takes the module names from it, and holds the modules and files named in the JSON against
 * the two. Archives declared in the JSON claim their files first; a file left over becomes an
 * archive of its own. A last pass over the finished set of archives checks names, assets and
 * dependencies and moves each archive into the result, so it has to come after both sources of
 * archives.
 */
#include "ContentTree.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleMgr.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestText.h"
#include "manifest/SafePath.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The size test comes first: the sizes are unsigned, so the subtraction would wrap for an `s`
// shorter than `end`.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Judges by the lower-cased name, so "BG.PNG" is a texture too. A plain "x.json" ends up as text;
// only "x.template.json" is a template.
engine::AssetKind KindOf(const std::string& file) {
  const std::string lower = Lower(file);
  if (EndsWith(lower, ".png") || EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg")) return engine::AssetKind::Texture;
  if (EndsWith(lower, ".template.json")) return engine::AssetKind::Template;
  return engine::AssetKind::Text;
}

// The word must match exactly, case included. `where` only opens the message, to lead the user to
// the entry.
engine::AssetKind KindNamed(const std::string& kind, const std::string& where) {
  if (kind == "text") return engine::AssetKind::Text;
  if (kind == "texture") return engine::AssetKind::Texture;
  if (kind == "template") return engine::AssetKind::Template;
  throw std::runtime_error(where + ": unknown kind \"" + kind + "\" (text, texture or template)");
}

// The file's path without its extension (".template.json" counts as one).
std::string WithoutExtension(const std::string& file) {
  // 14 is the length of ".template.json": "main/cfg/a.template.json" gives "main/cfg/a". The cut
  // is made in the original string, so the rest keeps its case.
  if (EndsWith(Lower(file), ".template.json")) return file.substr(0, file.size() - 14);
  const size_t slash = file.rfind('/');
  const size_t dot = file.rfind('.');
  // A dot before the last slash belongs to a folder, not an extension: in "main/v1.2/readme" the
  // dot is at 7 and the slash at 9, so the path comes back whole.
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file : file.substr(0, dot);
}

// "main/ui/bg.png" first becomes "main/ui/bg", then "bg".
std::string Stem(const std::string& file) {
  const std::string bare = WithoutExtension(file);
  const size_t slash = bare.rfind('/');
  return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

// A path without a slash comes back whole, so an archive declared without a folder is looked up as
// a module under its full name.
std::string ModuleOf(const std::string& path) { return path.substr(0, path.find('/')); }

// A tree without content.json builds with none of its settings; one that is there but cannot
// be read stops the build rather than being taken for missing.
nlohmann::json ReadJson(const fs::path& file) {
  if (!fs::exists(file)) return nlohmann::json::object();
  // The false turns parse exceptions off. Bad syntax then gives a discarded value, and it shares
  // the message below with valid JSON of another type, such as a list.
  nlohmann::json doc = nlohmann::json::parse(LocalFile::ReadText(file.string()), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  return doc;
}

// Every name of the path comes back from the file list as it was written: the list splits at
// "|" and line breaks and trims its fields, the module (the first name) is a field of its own
// there and in the module tables, and a Windows client drops blanks at the end of file names.
void CheckListable(const std::string& path, const std::string& what) {
  // Checks name by name: "main/ui/bg.png" is tested as "main", "ui" and "bg.png", `start` moving
  // past each slash.
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view name =
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (auto problem = FileListEntry::FieldProblem(name)) {
      throw std::runtime_error(what + " " + ManifestText::Quote(path, path.size()) + " is refused: the name " +
                               ManifestText::Quote(name) + " cannot travel in a file list: " + *problem);
    }
    // Tested after the check, so the last name, which no slash follows, is covered as well.
    if (slash == std::string::npos) return;
    start = slash + 1;
  }
}

// Words for the message of CollectFiles, which deals with regular files, folders and unreadable
// entries itself.
std::string KindOfEntry(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block: return "a block device";
    case fs::file_type::character: return "a character device";
    default: return "not a regular file";
  }
}

// Every file below `folder`, a link to a file counting as that file. Anything else stops the
// build naming it: leaving it out would ship the content without it and say nothing.
void CollectFiles(const fs::path& folder, std::vector<fs::path>& files) {
  std::error_code ec;
  // Opening and advancing report through `ec` instead of throwing. A failure ends the loop and is
  // raised behind it, so a folder read halfway never passes for a complete one.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    std::error_code linkError;
    const bool link = it->is_symlink(linkError);
    std::error_code statError;
    // status follows links while is_symlink looks at the entry itself. The pair tells a link to a
    // file (regular, packed) from a link to a folder (refused) and a link to nothing (not_found).
    const fs::file_type type = fs::status(entry, statError).type();
    switch (type) {
      case fs::file_type::regular:
        files.push_back(entry);
        break;
      case fs::file_type::directory:
        // Not followed: a link back up the tree would never end, and one to elsewhere is
        // easily made by mistake.
        if (link) throw std::runtime_error(entry.string() + ": a link to a folder, which the build does not follow");
        CollectFiles(entry, files);
        break;
      case fs::file_type::not_found: {
        std::error_code targetError;
        const fs::path target = fs::read_symlink(entry, targetError);
        throw std::runtime_error(entry.string() + (link ? ": a link to " + target.string() + ", which does not exist"
                                                        : ": gone while its folder was read"));
      }
      // status gives `none` when it fails, with the reason in statError.
      case fs::file_type::none:
      case fs::file_type::unknown:
        throw std::runtime_error("cannot read " + entry.string() + ": " + statError.message());
      default:
        throw std::runtime_error(entry.string() + ": " + KindOfEntry(type) + ", not a file the build can pack");
    }
  }
  if (ec) throw std::runtime_error("cannot read the folder " + folder.string() + ": " + ec.message());
}

// Reads one key as a T and turns the library's exception into one that names the place and the
// key. A missing key would be called malformed as well, so callers test contains first for
// optional keys.
template <class T>
T Get(const nlohmann::json& doc, const char* key, const std::string& where) {
  try {
    return doc.at(key).get<T>();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(where + ": \"" + key + "\" is malformed: " + e.what());
  }
}

}  // namespace

ContentTree ContentTree::Read(const fs::path& content) {
  if (!fs::is_directory(content)) throw std::runtime_error("no content folder " + content.string());
  const fs::path jsonFile = content / "content.json";
  const nlohmann::json doc = ReadJson(jsonFile);
  const std::string where = jsonFile.string();
  ContentTree tree;

  std::vector<fs::path> found;
  CollectFiles(content, found);
  std::vector<std::string> files;
  for (const fs::path& file : found) {
    // Works on the path text alone, so a linked file keeps the name it has in this tree instead of
    // its target's. generic_string gives "/" on every platform, which the splitting at slashes
    // relies on.
    const std::string relative = file.lexically_relative(content).generic_string();
    // Only the one at the top is the settings file; "main/content.json" is packed like other
    // content.
    if (relative == "content.json") continue;
    if (relative.find('/') == std::string::npos) {
      throw std::runtime_error(file.string() + ": every file belongs in a module folder (content/<module>/...)");
    }
    SafePath::Check(relative, "the content file");
    CheckListable(relative, "the content file");
    files.push_back(relative);
  }
  // Brings the files of one module together, which the loop below needs to list a module once, and
  // lets the asset check further down use a binary search.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    const std::string module = ModuleOf(f);
    // Modules come from files, so a folder with none in it is no module.
    if (tree.modules.empty() || tree.modules.back() != module) tree.modules.push_back(module);
  }
  auto knownModule = [&](const std::string& m, const std::string& what) {
    if (!std::binary_search(tree.modules.begin(), tree.modules.end(), m)) {
      throw std::runtime_error(where + ": " + what + " names the module \"" + m + "\", which has no folder");
    }
  };

  if (doc.contains("modules")) {
    for (const auto& [module, deps] : Get<std::map<std::string, std::vector<std::string>>>(doc, "modules", where)) {
      knownModule(module, "\"modules\"");
      for (const std::string& d : deps) knownModule(d, "\"modules\"." + module);
      // A module with an empty list is still checked but gets no entry.
      if (!deps.empty()) tree.moduleDependencies.emplace_back(module, deps);
    }
  }
  // Goes in first and without a look at the tree; the search below then drops repeats, so ["map",
  // "main", "map"] gives "main", "map".
  tree.packageModules.push_back(AssetBundleConfig::DEFAULT_MODULE);
  if (doc.contains("package")) {
    for (const std::string& m : Get<std::vector<std::string>>(doc, "package", where)) {
      knownModule(m, "\"package\"");
      if (std::find(tree.packageModules.begin(), tree.packageModules.end(), m) == tree.packageModules.end()) {
        tree.packageModules.push_back(m);
      }
    }
  }
  if (doc.contains("info")) {
    // Pairs instead of a JSON object, because the lines must keep their order and the library
    // sorts an object's keys.
    for (const auto& line : Get<std::vector<std::pair<std::string, std::string>>>(doc, "info", where)) {
      if (line.first.find('$') != std::string::npos || line.first == "version") {
        throw std::runtime_error(where + ": \"info\" may not set \"" + line.first + "\"");
      }
      tree.info.push_back(line);
    }
  }

  // Archives named in content.json, then one for each file none of them took.
  std::set<std::string> claimed;
  // Keyed by the suffixed name; the map's order is what leaves tree.archives sorted.
  std::map<std::string, Archive> archives;
  // Held back until every archive is known, since a dependency may name an archive declared later
  // or one made from an unclaimed file.
  std::map<std::string, std::vector<std::string>> declaredDependencies;
  if (doc.contains("archives")) {
    if (!doc.at("archives").is_object()) throw std::runtime_error(where + ": \"archives\" must be an object");
    for (const auto& [rawName, body] : doc.at("archives").items()) {
      Archive a;
      a.name = AssetBundleMgr::WithSuffix(rawName);
      const std::string at = where + ": archive " + a.name;
      a.module = ModuleOf(a.name);
      knownModule(a.module, "archive " + a.name);
      if (!body.is_object() || !body.contains("assets") || !body.at("assets").is_array()) {
        throw std::runtime_error(at + ": needs \"assets\", a list");
      }
      for (const auto& item : body.at("assets")) {
        Asset asset;
        std::string file;
        if (item.is_string()) {
          file = item.get<std::string>();
        } else if (item.is_object() && item.contains("file") && item.at("file").is_string()) {
          file = item.at("file").get<std::string>();
          if (item.contains("name")) asset.name = Get<std::string>(item, "name", at);
          if (item.contains("kind")) asset.kind = KindNamed(Get<std::string>(item, "kind", at), at);
        } else {
          throw std::runtime_error(at + ": an asset is a file name or {\"file\": ..., \"name\": ..., \"kind\": ...}");
        }
        // The name must be spelt as in the walked list: relative to the content folder, with "/"
        // and the same case.
        if (!std::binary_search(files.begin(), files.end(), file)) throw std::runtime_error(at + ": no file " + file);
        // insert reports false for a file claimed before, which keeps each file in one archive.
        if (!claimed.insert(file).second) throw std::runtime_error(at + ": " + file + " is in another archive already");
        asset.file = file;
        // An empty "name" counts as none. A script listed here is named by its stem too ("main"),
        // unlike an unclaimed one, which keeps its path ("main/lua/main").
        if (asset.name.empty()) asset.name = Stem(file);
        // Asset::kind has no default, so it must be set here whenever the entry did not give one.
        if (!item.is_object() || !item.contains("kind")) asset.kind = KindOf(file);
        a.assets.push_back(std::move(asset));
      }
      if (body.contains("dependencies")) declaredDependencies[a.name] = Get<std::vector<std::string>>(body, "dependencies", at);
      archives.emplace(a.name, std::move(a));
    }
  }
  for (const std::string& f : files) {
    if (claimed.contains(f)) continue;
    Archive a;
    a.name = AssetBundleMgr::WithSuffix(WithoutExtension(f));
    a.module = ModuleOf(f);
    const bool script = EndsWith(Lower(f), ".lua");
    // A script's asset name is its whole path without extension; other files use the bare stem.
    a.assets.push_back({script ? WithoutExtension(f) : Stem(f), f, KindOf(f)});
    // Happens when names differ only in extension, as "main/ui/bg.png" and "main/ui/bg.json" do,
    // or when a declared archive already has the name. Without the test emplace would silently
    // drop the second one.
    if (archives.contains(a.name)) {
      throw std::runtime_error(content.string() + "/" + f + ": the archive " + a.name +
                               " exists already; put the files of one name into one archive in content.json");
    }
    archives.emplace(a.name, std::move(a));
  }

  std::map<std::string, std::string> files_of;  // lower-cased file -> archive
  for (auto& [name, a] : archives) {
    // Declared archive names come straight from the JSON and have not passed the checks made on
    // the files.
    SafePath::Check(name, "the archive");
    CheckListable(name, where + ": the archive");
    // The map above compares exact names, so "main/UI/bg.vbn" and "main/ui/bg.vbn" both get this
    // far but would share one file. emplace keeps the earlier entry, which lets the message name
    // both.
    if (auto [it, fresh] = files_of.emplace(Lower(name), name); !fresh) {
      throw std::runtime_error("the archives " + it->second + " and " + name + " would be one file " + Lower(name));
    }
    std::set<std::string> assetNames;
    for (const Asset& asset : a.assets) {
      // Stems can meet inside a declared archive: "main/a/bg.png" and "main/b/bg.png" are both
      // "bg" unless one is given a "name".
      if (!assetNames.insert(asset.name).second) {
        throw std::runtime_error("the archive " + name + " has two assets named " + asset.name);
      }
    }
    // Indexing adds an empty list for an archive that declared nothing, so the loop is skipped for
    // it.
    for (const std::string& raw : declaredDependencies[name]) {
      const std::string dependency = AssetBundleMgr::WithSuffix(raw);
      if (!archives.contains(dependency)) {
        throw std::runtime_error(where + ": archive " + name + " depends on " + dependency + ", which is not built");
      }
      a.dependencies.push_back(dependency);
    }
    // Only the value is moved out. The keys stay in the map, so later archives can still find this
    // one as a dependency.
    tree.archives.push_back(std::move(a));
  }
  return tree;
}

}  // namespace pack
