#include "update/LzmaHelper.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "host/DESEncrypt.h"
#include "update/FileTool.h"

namespace {

constexpr size_t kPropsSize = 5;
constexpr size_t kHeaderSize = 13;

std::string LimitError(uint64_t size, uint64_t limit) {
  return "the container announces " + std::to_string(size) + " bytes, above the limit of " + std::to_string(limit) +
         " bytes";
}

uint64_t ReadLE64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void WriteLE64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The decoder options for a stream: the container's properties, its size, and an end marker
// accepted after the last byte. The dictionary never needs to be larger than the content,
// so a corrupted header cannot make the decoder reserve gigabytes.
struct DecoderOptions {
  lzma_options_lzma lzma{};

  DecoderOptions(const uint8_t* props, uint64_t size, uint64_t maxBytes) {
    lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&filter, nullptr, props, kPropsSize) != LZMA_OK) {
      throw std::runtime_error("Data Error: invalid LZMA properties");
    }
    lzma = *static_cast<lzma_options_lzma*>(filter.options);
    std::free(filter.options);
    const uint64_t content = size == LzmaHelper::kUnknownSize ? maxBytes : size;
    lzma.dict_size = static_cast<uint32_t>(std::clamp<uint64_t>(std::min<uint64_t>(lzma.dict_size, content),
                                                                LZMA_DICT_SIZE_MIN, UINT32_MAX));
    lzma.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(lzma, size);
  }
};

struct Stream {
  lzma_stream s = LZMA_STREAM_INIT;
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() { lzma_end(&s); }
};

[[noreturn]] void Fail(lzma_ret ret) {
  switch (ret) {
    case LZMA_MEM_ERROR: throw std::runtime_error("out of memory while decoding");
    case LZMA_OPTIONS_ERROR: throw std::runtime_error("Data Error: unsupported LZMA properties");
    case LZMA_BUF_ERROR: throw std::runtime_error("Data Error: the compressed data ends early");
    default: throw std::runtime_error("Data Error");
  }
}

void StartDecoder(Stream& stream, DecoderOptions& options) {
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options.lzma}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_ret ret = lzma_raw_decoder(&stream.s, filters);
  if (ret != LZMA_OK) Fail(ret);
}

// Where a decoder takes its input from: all of it at once, or a stream read in chunks, with
// what the decoder did not use left for whatever follows.
class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : data_(bytes.data()), end_(bytes.size()) {}
  explicit Input(std::istream& in) : in_(&in), chunk_(1 << 16) {}

  size_t available() const { return end_ - pos_; }
  const uint8_t* data() const { return data_ + pos_; }
  void Consume(size_t n) { pos_ += n; }
  // True when more input was read.
  bool Refill() {
    if (in_ == nullptr || !*in_) return false;
    size_t keep = available();
    if (keep > 0) std::memmove(chunk_.data(), data_ + pos_, keep);
    in_->read(reinterpret_cast<char*>(chunk_.data() + keep), static_cast<std::streamsize>(chunk_.size() - keep));
    size_t got = static_cast<size_t>(in_->gcount());
    data_ = chunk_.data();
    pos_ = 0;
    end_ = keep + got;
    return got > 0;
  }
  bool AtEnd() { return available() == 0 && !Refill(); }
  // Exactly n bytes (n <= 255 + 9), or false at the end of the input.
  bool Read(uint8_t* out, size_t n) {
    while (available() < n) {
      if (!Refill()) return false;
    }
    if (n > 0) std::memcpy(out, data(), n);
    Consume(n);
    return true;
  }

 private:
  std::istream* in_ = nullptr;
  std::vector<uint8_t> chunk_;
  const uint8_t* data_ = nullptr;
  size_t pos_ = 0;
  size_t end_ = 0;
};

// Decodes one raw stream from the input, leaving the input just after the stream's last byte.
std::vector<uint8_t> DecodeStream(Input& input, const uint8_t* props, uint64_t size, uint64_t maxBytes) {
  if (size != LzmaHelper::kUnknownSize && size > maxBytes) throw std::runtime_error(LimitError(size, maxBytes));
  DecoderOptions options(props, size, maxBytes);
  Stream stream;
  StartDecoder(stream, options);
  std::vector<uint8_t> out;
  if (size != LzmaHelper::kUnknownSize) {
    out.resize(static_cast<size_t>(size));
  } else {
    out.resize(static_cast<size_t>(std::min<uint64_t>(maxBytes, std::max<size_t>(1 << 16, input.available() * 4))));
  }
  lzma_stream& s = stream.s;
  s.next_out = out.data();
  s.avail_out = out.size();
  for (;;) {
    if (input.available() == 0) input.Refill();
    s.next_in = input.data();
    s.avail_in = input.available();
    const size_t before = s.avail_in;
    lzma_ret ret = lzma_code(&s, s.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
    input.Consume(before - s.avail_in);
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) Fail(ret);
    if (s.avail_out == 0 && size == LzmaHelper::kUnknownSize) {
      const size_t used = out.size();
      if (used >= maxBytes) throw std::runtime_error("the container holds more than the limit of " +
                                                     std::to_string(maxBytes) + " bytes");
      out.resize(static_cast<size_t>(std::min<uint64_t>(maxBytes, uint64_t{used} * 2)));
      s.next_out = out.data() + used;
      s.avail_out = out.size() - used;
    }
  }
  out.resize(out.size() - s.avail_out);
  if (size != LzmaHelper::kUnknownSize && out.size() != size) throw std::runtime_error("Data Error");
  return out;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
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
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<uint8_t>(name[++i]) & 0x3F));
    } else {
      throw std::runtime_error("the name " + name + " has a character that one byte cannot hold");
    }
  }
  return out;
}

lzma_options_lzma EncoderOptions(uint32_t preset) {
  lzma_options_lzma options{};
  if (lzma_lzma_preset(&options, preset)) throw std::runtime_error("unknown LZMA preset " + std::to_string(preset));
  options.ext_flags = 0;  // no end marker: the container carries the size
  return options;
}

void EncodeProps(const lzma_options_lzma& options, std::vector<uint8_t>& out) {
  uint8_t props[kPropsSize];
  lzma_filter filter{LZMA_FILTER_LZMA1, const_cast<lzma_options_lzma*>(&options)};
  if (lzma_properties_encode(&filter, props) != LZMA_OK) throw std::runtime_error("cannot write LZMA properties");
  out.insert(out.end(), props, props + kPropsSize);
}

void EncodeStream(std::span<const uint8_t> data, const lzma_options_lzma& options, std::vector<uint8_t>& out) {
  lzma_options_lzma opts = options;
  // A dictionary larger than the content buys nothing and costs memory.
  opts.dict_size = static_cast<uint32_t>(std::clamp<uint64_t>(data.size(), LZMA_DICT_SIZE_MIN, options.dict_size));
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opts}, {LZMA_VLI_UNKNOWN, nullptr}};
  Stream stream;
  if (lzma_raw_encoder(&stream.s, filters) != LZMA_OK) throw std::runtime_error("cannot start the LZMA encoder");
  lzma_stream& s = stream.s;
  s.next_in = data.data();
  s.avail_in = data.size();
  const size_t start = out.size();
  out.resize(start + data.size() + data.size() / 2 + 1024);
  s.next_out = out.data() + start;
  s.avail_out = out.size() - start;
  for (;;) {
    lzma_ret ret = lzma_code(&s, LZMA_FINISH);
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) throw std::runtime_error("the LZMA encoder failed");
    if (s.avail_out == 0) {
      const size_t used = out.size() - start;
      out.resize(start + used * 2);
      s.next_out = out.data() + start + used;
      s.avail_out = out.size() - start - used;
    }
  }
  out.resize(out.size() - s.avail_out);
}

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
  Input input(buffer.subspan(kHeaderSize));
  std::vector<uint8_t> out = DecodeStream(input, buffer.data(), size, maxBytes);
  if (decrypt) DESEncrypt::DesDecrypt(out);
  return out;
}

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
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  ReplaceFile(temp, path);
}

std::string LzmaHelper::SafeEntryPath(const std::string& storedName) {
  std::string name = storedName;
  std::replace(name.begin(), name.end(), '\\', '/');
  // One leading separator joins the name to the target folder.
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (name.empty() || name.front() == '/') return {};
  if (name.find('\0') != std::string::npos) return {};
  size_t start = 0;
  bool first = true;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string_view part(name.data() + start, slash - start);
    if (part == "..") return {};
    // A drive ("C:") would make the path absolute on Windows.
    if (first && part.size() >= 2 && part[1] == ':') return {};
    first = false;
    start = slash + 1;
  }
  if (name.back() == '/') return {};
  return name;
}

LzmaHelper::UnpackReport LzmaHelper::UnzipMemory(std::istream& inStream, const std::string& destPath,
                                                 const Reporter& report, uint64_t maxEntryBytes) {
  UnpackReport result;
  Input input(inStream);
  uint8_t props[kPropsSize];
  if (!input.Read(props, kPropsSize)) throw std::runtime_error("input .lzma is too short");
  DecoderOptions(props, 0, maxEntryBytes);  // bad properties fail before the first entry
  while (!input.AtEnd()) {
    uint8_t header[9];
    if (!input.Read(header, 8)) throw std::runtime_error("Can't Read 1");
    const uint64_t size = ReadLE64(header);
    if (!input.Read(header + 8, 1)) throw std::runtime_error("the initial pack ends inside an entry's name");
    uint8_t name[255];
    if (!input.Read(name, header[8])) throw std::runtime_error("the initial pack ends inside an entry's name");
    const std::string storedName = Latin1ToUtf8(name, header[8]);
    if (size == kUnknownSize || size > maxEntryBytes) {
      throw std::runtime_error(storedName + ": " + LimitError(size, maxEntryBytes));
    }
    const std::vector<uint8_t> bytes = DecodeStream(input, props, size, maxEntryBytes);
    const std::string relative = SafeEntryPath(storedName);
    if (relative.empty()) {
      result.refused.push_back(storedName);
      if (report) report("initial pack entry refused, its name leaves the target folder: " + storedName);
      continue;
    }
    const std::string target = destPath + "/" + relative;
    FileTool::CreateDirectory(target);
    FileTool::CreatFile(target, bytes);
    ++result.written;
  }
  return result;
}

std::vector<uint8_t> LzmaHelper::ZipBuffer(std::span<const uint8_t> data, uint32_t preset) {
  const lzma_options_lzma options = EncoderOptions(preset);
  std::vector<uint8_t> out;
  EncodeProps(options, out);
  WriteLE64(out, data.size());
  EncodeStream(data, options, out);
  return out;
}

void LzmaHelper::Zip(const std::string& oriPath, const std::string& destPath, uint32_t preset) {
  const std::vector<uint8_t> encoded = ZipBuffer(ReadWholeFile(oriPath), preset);
  FileTool::CreateDirectory(destPath);
  FileTool::CreatFile(destPath, encoded);
}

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
  std::sort(names.begin(), names.end());
  const lzma_options_lzma options = EncoderOptions(preset);
  FileTool::CreateDirectory(destPath);
  std::ofstream file(destPath, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot create " + destPath);
  // One entry in memory at a time: a pack may be far larger than any of its files.
  std::vector<uint8_t> out;
  EncodeProps(options, out);
  for (const std::string& name : names) {
    const std::string stored = Utf8ToLatin1("/" + name);
    if (stored.size() > 255) throw std::runtime_error("the name /" + name + " is longer than 255 characters");
    const std::vector<uint8_t> data = ReadWholeFile(folder + "/" + name);
    WriteLE64(out, data.size());
    out.push_back(static_cast<uint8_t>(stored.size()));
    out.insert(out.end(), stored.begin(), stored.end());
    EncodeStream(data, options, out);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.clear();
  }
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + destPath);
}
