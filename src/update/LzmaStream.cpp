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
  // The output grows with what is decoded, never with what the header announces: a few bytes
  // that claim a gigabyte cost a chunk, and a stream that really grows costs its content
  // plus the final copy, without the doubling buffer's transient third copy.
  const uint64_t limit = size == kUnknownSize ? maxBytes : size;
  std::vector<std::vector<uint8_t>> chunks;
  uint64_t total = 0;
  size_t chunkSize = kFirstChunk;
  lzma_stream& s = stream.s;
  // Once the output holds `limit` bytes, one probe byte lets the stream end (its end marker
  // may still be on the way); a byte written there is content beyond the limit.
  uint8_t probe = 0;
  bool probing = false;
  auto overLimit = [&] {
    if (size != kUnknownSize) return std::runtime_error("Data Error");
    return std::runtime_error("the container holds more than the limit of " + std::to_string(maxBytes) + " bytes");
  };
  auto nextChunk = [&] {
    if (probing) throw overLimit();
    if (total >= limit) {
      probing = true;
      s.next_out = &probe;
      s.avail_out = 1;
      return;
    }
    chunks.emplace_back(static_cast<size_t>(std::min<uint64_t>(chunkSize, limit - total)));
    chunkSize = std::min(chunkSize * 2, kLargestChunk);
    s.next_out = chunks.back().data();
    s.avail_out = chunks.back().size();
    total += chunks.back().size();
  };
  nextChunk();
  for (;;) {
    if (input.available() == 0) input.Refill();
    s.next_in = input.data();
    s.avail_in = input.available();
    const size_t before = s.avail_in;
    lzma_ret ret = lzma_code(&s, s.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
    input.Consume(before - s.avail_in);
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) Fail(ret);
    if (s.avail_out == 0) nextChunk();
  }
  if (probing) {
    if (s.avail_out == 0) throw overLimit();
  } else {
    total -= s.avail_out;
  }
  if (size != kUnknownSize && total != size) throw std::runtime_error("Data Error");
  if (chunks.size() == 1) {
    chunks.front().resize(static_cast<size_t>(total));
    return std::move(chunks.front());
  }
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(total));
  for (auto& chunk : chunks) {
    const size_t used = std::min<size_t>(chunk.size(), static_cast<size_t>(total - out.size()));
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(used));
    std::vector<uint8_t>().swap(chunk);
  }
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
