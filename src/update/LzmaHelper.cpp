/*
 * Frames and unframes both container layouts: sizes, name lengths and entry names are handled
 * here, while LzmaStream does the compression itself. A single container goes through UnzipBuffer
 * or ZipBuffer, and the file variants add reading and writing around them. UnzipMemory walks a
 * pack with one LzmaInput, whose position after each decoded stream is the start of the next
 * entry; ZipFolder writes that same sequence. The in-place variants build a "__zip" file beside
 * the original and rename it over the original as the last step.
 */
#include "update/LzmaHelper.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/DESEncrypt.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestText.h"
#include "manifest/SafePath.h"
#include "update/FileTool.h"
#include "update/LzmaInput.h"
#include "update/LzmaStream.h"

namespace {

constexpr size_t kPropsSize = LzmaStream::kPropsSize;
// 5 + 8 = 13 bytes, so the raw stream of a single-file container starts at offset 13.
constexpr size_t kHeaderSize = kPropsSize + 8;

// Works from the highest byte down, so the result does not depend on the machine's byte order: 2C
// 01 and six zeros give 0x12C = 300.
uint64_t ReadLE64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void WriteLE64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  // Opened at the end so that tellg gives the size; the read then starts again from offset 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// Each stored byte is one character (codes 0 to 255): as UTF-8 for the file system.
std::string Latin1ToUtf8(const uint8_t* name, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = name[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Codes 0x80 to 0xFF take two bytes in UTF-8: 0xE9 becomes 0xC3 (top two bits) and 0xA9 (low
      // six bits).
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The opposite, for names the packer stores; throws for a character above 255.
std::string Utf8ToLatin1(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < name.size() && (static_cast<uint8_t>(name[i + 1]) & 0xC0) == 0x80) {
      // Only the lead bytes C2 and C3 encode 0x80 to 0xFF. C3 A9 gives 0xC0 | 0x29 = 0xE9, and ++i
      // steps over the second byte.
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<uint8_t>(name[++i]) & 0x3F));
    } else {
      throw std::runtime_error("the name " + name + " has a character that one byte cannot hold");
    }
  }
  return out;
}

// A stored name as a path below the target: "/" separated, without the one leading separator
// that joins it to the target folder. SafePath then says whether it may be written.
std::string EntryPath(const std::string& storedName) {
  std::string name = storedName;
  std::replace(name.begin(), name.end(), '\\', '/');
  // Runs after the backslashes are converted, so "\data\a.txt" also becomes "data/a.txt". Just one
  // separator goes: "//a" stays "/a", still absolute when SafePath judges it.
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  return name;
}

// Callers build the temporary in the target's own folder, so the rename does not have to cross
// file systems. When it fails, the temporary is removed and the target keeps its old content.
void ReplaceFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) {
    std::filesystem::remove(from, ec);
    throw std::runtime_error("cannot replace " + to + ": " + ec.message());
  }
}

}  // namespace

std::vector<uint8_t> LzmaHelper::UnzipBuffer(std::span<const uint8_t> buffer, bool decrypt,
                                             uint64_t maxBytes) {
  if (buffer.size() < kPropsSize) throw std::runtime_error("input .lzma is too short");
  if (buffer.size() < kHeaderSize) throw std::runtime_error("Can't Read 1");
  const uint64_t size = ReadLE64(buffer.data() + kPropsSize);
  // The size may be the all-ones "unknown" value; Decode then holds the output to maxBytes. Input
  // left after the stream's end is not looked at.
  LzmaInput input(buffer.subspan(kHeaderSize));
  std::vector<uint8_t> out = LzmaStream::Decode(input, buffer.data(), size, maxBytes);
  // Unscrambling comes after decompression, so the content must have been scrambled before it was
  // compressed.
  if (decrypt) DESEncrypt::DesDecrypt(out);
  return out;
}

// The destination is deleted before the source is read, so a failed decode leaves no stale file
// there. The two paths must therefore differ; UnzipToSameNameFile is the one for decoding in
// place.
void LzmaHelper::Unzip(const std::string& oriPath, const std::string& destPath, uint64_t maxBytes) {
  std::error_code ec;
  std::filesystem::remove(destPath, ec);
  const std::vector<uint8_t> decoded = UnzipBuffer(ReadWholeFile(oriPath), false, maxBytes);
  FileTool::CreatFile(destPath, decoded);
}

void LzmaHelper::UnzipToSameNameFile(const std::string& path, uint64_t maxBytes) {
  const std::string temp = path + "__zip";
  // Decode first: a failure leaves the compressed file untouched and writes nothing.
  const std::vector<uint8_t> decoded = UnzipBuffer(ReadWholeFile(path), false, maxBytes);
  try {
    FileTool::CreatFile(temp, decoded);
  } catch (...) {
    // The removal reports into its own error code, so it cannot take the place of the exception
    // being rethrown.
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  ReplaceFile(temp, path);
}

// Entries are written as they are decoded, so those before a failing entry stay on disk although
// the report is lost with the exception.
LzmaHelper::UnpackReport LzmaHelper::UnzipMemory(std::istream& inStream, const std::string& destPath,
                                                 const Reporter& report, uint64_t maxEntryBytes) {
  UnpackReport result;
  LzmaInput input(inStream);
  uint8_t props[kPropsSize];
  if (!input.Read(props, kPropsSize)) throw std::runtime_error("input .lzma is too short");
  LzmaStream::CheckProps(props);  // bad properties fail before the first entry
  // The pack may end only between entries. Five property bytes and nothing more are a valid empty
  // pack.
  while (!input.AtEnd()) {
    uint8_t header[9];
    if (!input.Read(header, 8)) throw std::runtime_error("Can't Read 1");
    const uint64_t size = ReadLE64(header);
    if (!input.Read(header + 8, 1)) throw std::runtime_error("the initial pack ends inside an entry's name");
    // The length is a single byte, so 255 is the longest name that can be stated and the buffer
    // cannot overflow.
    uint8_t name[255];
    if (!input.Read(name, header[8])) throw std::runtime_error("the initial pack ends inside an entry's name");
    const std::string storedName = Latin1ToUtf8(name, header[8]);
    const std::string entry = "initial pack entry " + ManifestText::Quote(storedName) + ": ";
    // Tested before the limit, because all ones would otherwise be reported as an enormous
    // announced size.
    if (size == LzmaStream::kUnknownSize) throw std::runtime_error(entry + "its size is unknown; an entry must state it");
    if (size > maxEntryBytes) throw std::runtime_error(entry + LzmaStream::LimitError(size, maxEntryBytes));
    std::vector<uint8_t> bytes;
    try {
      bytes = LzmaStream::Decode(input, props, size, maxEntryBytes);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(entry + e.what());
    }
    // The name is judged after decoding because an entry does not state its compressed length:
    // decoding it is the only way to reach the next entry.
    const std::string relative = EntryPath(storedName);
    if (auto problem = SafePath::Problem(relative)) {
      result.refused.push_back(storedName);
      if (report) report(entry + "not written: " + *problem);
      continue;
    }
    // Whole or not at all: a kill while unpacking leaves no torn file.
    LocalFile::Replace(destPath + "/" + relative, bytes);
    ++result.written;
  }
  return result;
}

// The same preset must go to AppendProps and Encode, as the decoder relies on the properties to
// read the stream.
std::vector<uint8_t> LzmaHelper::ZipBuffer(std::span<const uint8_t> data, uint32_t preset) {
  std::vector<uint8_t> out;
  LzmaStream::AppendProps(preset, out);
  WriteLE64(out, data.size());
  LzmaStream::Encode(data, preset, out);
  return out;
}

void LzmaHelper::Zip(const std::string& oriPath, const std::string& destPath, uint32_t preset) {
  // Encoding finishes in memory before the destination is touched, so an unreadable source or
  // unknown preset leaves an existing file there alone.
  const std::vector<uint8_t> encoded = ZipBuffer(ReadWholeFile(oriPath), preset);
  FileTool::CreateDirectory(destPath);
  FileTool::CreatFile(destPath, encoded);
}

// Nothing checks whether the file is already a container; a second call compresses it again.
void LzmaHelper::ZipToSameNameFile(const std::string& path, uint32_t preset) {
  const std::string temp = path + "__zip";
  Zip(path, temp, preset);
  ReplaceFile(temp, path);
}

void LzmaHelper::ZipFolder(const std::string& folder, const std::string& destPath, uint32_t preset) {
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error(folder + " is not a folder");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder).generic_string());
  }
  // Directory iteration has no defined order; sorting gives the same files the same sequence in
  // each pack.
  std::sort(names.begin(), names.end());
  FileTool::CreateDirectory(destPath);
  std::ofstream file(destPath, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot create " + destPath);
  // One entry in memory at a time: a pack may be far larger than any of its files.
  std::vector<uint8_t> out;
  // The properties wait in the buffer and go out together with the first entry.
  LzmaStream::AppendProps(preset, out);
  for (const std::string& name : names) {
    const std::string stored = Utf8ToLatin1("/" + name);
    // Counts stored bytes including the leading slash, so a relative name may have at most 254
    // characters.
    if (stored.size() > 255) throw std::runtime_error("the name /" + name + " is longer than 255 characters");
    const std::vector<uint8_t> data = ReadWholeFile(folder + "/" + name);
    WriteLE64(out, data.size());
    out.push_back(static_cast<uint8_t>(stored.size()));
    out.insert(out.end(), stored.begin(), stored.end());
    LzmaStream::Encode(data, preset, out);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.clear();
  }
  // Empty by now unless the folder had no files; then this writes the bare properties, a valid
  // empty pack.
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  // A stream's error state persists, so one check after close covers each write and the final
  // flush.
  if (!file) throw std::runtime_error("cannot write " + destPath);
}
