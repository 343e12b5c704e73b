/*
 * Text helpers that move fixed-length and whole-buffer strings between UTF-8 and the wire, plus
 * logging shortcuts and the start of the network driver. Incoming text runs through the shared
 * scratch arrays or the shared string builder, so a call overwrites what an earlier one left there
 * and results are returned as separate strings. Text that does not fit raises SerializerError in
 * some helpers, while others cut it.
 */
#include "net/NetGlobal.h"

#include <algorithm>
#include <cstring>

#include "common/CoreGlobal.h"
#include "common/LogSystem.h"
#include "common/Utf16.h"
#include "net/ISerializer.h"

namespace NetFrameWork {

std::array<uint8_t, NetGlobal::c_ScratchLength> NetGlobal::s_ByteArrays{};
std::array<char16_t, NetGlobal::c_ScratchLength> NetGlobal::s_CharArrays{};

void NetGlobal::Log(std::string_view info) { LogSystem::Instance().Log(info, NET_NAME); }
void NetGlobal::LogError(std::string_view info) { LogSystem::Instance().LogError(info, NET_NAME); }
void NetGlobal::AssertLog(bool assert, std::string_view info) { LogSystem::Instance().AssertLog(assert, info, NET_NAME); }

namespace {
void CheckScratchLength(int len) {
  if (len < 0 || len > NetGlobal::c_ScratchLength) {
    throw SerializerError("character-array length must be 0 to 255, not " + std::to_string(len));
  }
}
}  // namespace

void NetGlobal::WriteCharArray(ISerializer& sr, std::string_view str, int len) {
  CheckScratchLength(len);
  // The array still holds the text of an earlier call; clearing it supplies the zero padding. With
  // len 16, "abc" goes out as 3 letters and 13 zeros.
  s_ByteArrays.fill(0);
  size_t n = Utf16::SanitizeUtf8(str, s_ByteArrays.data(), s_ByteArrays.size());
  // This tests the whole text, not len: 300 bytes are refused even where len would have cut them
  // to 16.
  if (n > s_ByteArrays.size()) throw SerializerError("text longer than 255 bytes in UTF-8");
  sr.Serialize(std::span<uint8_t>(s_ByteArrays), 0, len);
}

std::string NetGlobal::ReadCharArray(ISerializer& sr, int len) {
  CheckScratchLength(len);
  sr.Serialize(std::span<uint8_t>(s_ByteArrays), 0, len);
  const uint8_t* begin = s_ByteArrays.data();
  const uint8_t* zero = std::find(begin, begin + len, uint8_t{0});
  // A field filled to its last byte counts as having no text: 'a','b','c' with len 3 gives "", not
  // "abc".
  if (zero == begin + len) return {};
  return Utf16::DecodeUtf8(begin, static_cast<size_t>(zero - begin));
}

std::string NetGlobal::UTF8ByteBuffToString(std::span<const uint8_t> buff, int iDataLength) {
  if (iDataLength < 0 || static_cast<size_t>(iDataLength) > buff.size()) {
    throw SerializerError("data length outside the buffer");
  }
  std::u16string text = Utf16::FromUtf8(Utf16::DecodeUtf8(buff.data(), static_cast<size_t>(iDataLength)));
  // Units are counted, so a character outside the basic plane takes two of the 255.
  if (text.size() > s_CharArrays.size()) throw SerializerError("text longer than 255 characters");
  std::copy(text.begin(), text.end(), s_CharArrays.begin());
  return Utf16::ToUtf8(std::u16string_view(s_CharArrays.data(), text.size()));
}

void NetGlobal::StringToUTF8ByteBuff(std::string_view str, std::span<uint8_t> buff) {
  std::string utf8 = Utf16::ToUtf8(Utf16::FromUtf8(str), false);
  // Checked before the copy, so a failure leaves the buffer untouched. Shorter text gets no
  // terminator, and the bytes after it keep their old values.
  if (utf8.size() > buff.size()) throw SerializerError("the UTF-8 form does not fit the buffer");
  std::memcpy(buff.data(), utf8.data(), utf8.size());
}

std::string NetGlobal::ByteBuffToString(std::span<const uint8_t> buff) {
  std::u16string& builder = CoreGlobal::s_strBuilder;
  builder.clear();
  for (uint8_t b : buff) {
    if (b == 0) break;
    // Byte 0xE9 becomes U+00E9, which takes two bytes in the returned UTF-8.
    builder.push_back(static_cast<char16_t>(b));
  }
  return Utf16::ToUtf8(builder);
}

void NetGlobal::StringToByteBuff(std::string_view str, std::span<uint8_t> buff) {
  std::u16string text = Utf16::FromUtf8(str);
  size_t n = std::min(text.size(), buff.size());
  // Codes above 255 lose their high byte: U+20AC is stored as 0xAC.
  for (size_t i = 0; i < n; ++i) buff[i] = static_cast<uint8_t>(text[i] & 0xFF);
}

}  // namespace NetFrameWork

#include "net/NetSystem.h"

namespace NetFrameWork {

void NetGlobal::Init(const LoadScriptFunc& LoadScript) {
  engine::Component* component = LoadScript ? LoadScript("NetSystem") : nullptr;
  auto* system = dynamic_cast<NetSystem*>(component);
  // Set before the check, so a failed creation also drops any earlier driver.
  NetSystem::SetInstance(system);
  if (system == nullptr) throw std::runtime_error("NetGlobal.Init: the component made for NetSystem is not a NetSystem");
  system->Init();
}

}  // namespace NetFrameWork
