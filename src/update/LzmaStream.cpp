#include "update/LzmaStream.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The decoder options for a stream: the container's properties, its size, and an end marker
// accepted after the last byte. The dictionary never needs to be larger than the content,
// so a corrupted header cannot make the decoder reserve gigabytes.
struct DecoderOptions {
  lzma_options_lzma lzma{};

  DecoderOptions(const uint8_t* props, uint64_t size, uint64_t maxBytes) {
    lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&filter, nullptr, props, LzmaStream::kPropsSize) != LZMA_OK) {
      throw std::runtime_error("Data Error: invalid LZMA properties");
    }
    lzma = *static_cast<lzma_options_lzma*>(filter.options);
    std::free(filter.options);
    const uint64_t content = size == LzmaStream::kUnknownSize ? maxBytes : size;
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

lzma_options_lzma EncoderOptions(uint32_t preset) {
  lzma_options_lzma options{};
  if (lzma_lzma_preset(&options, preset)) throw std::runtime_error("unknown LZMA preset " + std::to_string(preset));
  options.ext_flags = 0;  // no end marker: the container carries the size
  return options;
}

}  // namespace

std::vector<uint8_t> LzmaStream::Decode(LzmaInput& input, const uint8_t* props, uint64_t size, uint64_t maxBytes) {
  if (size != kUnknownSize && size > maxBytes) throw std::runtime_error(LimitError(size, maxBytes));
  DecoderOptions options(props, size, maxBytes);
  Stream stream;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options.lzma}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_ret ret = lzma_raw_decoder(&stream.s, filters); ret != LZMA_OK) Fail(ret);
  std::vector<uint8_t> out;
  if (size != kUnknownSize) {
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
    if (s.avail_out == 0 && size == kUnknownSize) {
      const size_t used = out.size();
      if (used >= maxBytes) throw std::runtime_error("the container holds more than the limit of " +
                                                     std::to_string(maxBytes) + " bytes");
      out.resize(static_cast<size_t>(std::min<uint64_t>(maxBytes, uint64_t{used} * 2)));
      s.next_out = out.data() + used;
      s.avail_out = out.size() - used;
    }
  }
  out.resize(out.size() - s.avail_out);
  if (size != kUnknownSize && out.size() != size) throw std::runtime_error("Data Error");
  return out;
}

void LzmaStream::CheckProps(const uint8_t* props) { DecoderOptions(props, 0, 0); }

void LzmaStream::AppendProps(uint32_t preset, std::vector<uint8_t>& out) {
  const lzma_options_lzma options = EncoderOptions(preset);
  uint8_t props[kPropsSize];
  lzma_filter filter{LZMA_FILTER_LZMA1, const_cast<lzma_options_lzma*>(&options)};
  if (lzma_properties_encode(&filter, props) != LZMA_OK) throw std::runtime_error("cannot write LZMA properties");
  out.insert(out.end(), props, props + kPropsSize);
}

void LzmaStream::Encode(std::span<const uint8_t> data, uint32_t preset, std::vector<uint8_t>& out) {
  lzma_options_lzma opts = EncoderOptions(preset);
  // A dictionary larger than the content buys nothing and costs memory.
  opts.dict_size = static_cast<uint32_t>(std::clamp<uint64_t>(data.size(), LZMA_DICT_SIZE_MIN, opts.dict_size));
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

std::string LzmaStream::LimitError(uint64_t size, uint64_t limit) {
  return "the container announces " + std::to_string(size) + " bytes, above the limit of " + std::to_string(limit) +
         " bytes";
}
