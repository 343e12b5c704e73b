#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class ISerializer;
namespace engine {
class Component;
}

namespace NetFrameWork {

class NetSystem;

// The network layer's fixed text lengths, its log functions and the small text functions of
// the protocol. The scratch arrays are shared and used on the main thread only.
class NetGlobal {
 public:
  static constexpr std::string_view NET_NAME = "NET";
  static constexpr int WORLD_NAME_LEN = 17;
  static constexpr int SERVER_NAME_LEN = 17;
  static constexpr int MAP_NAME_LEN = 31;
  static constexpr int PLATFORM_NAME_LEN = 21;
  static constexpr int ACCOUNT_NAME_LEN = 41;
  static constexpr int PLAYER_TOKEN_LEN = 33;
  static constexpr int ACTOR_NAME_LEN = 61;
  static constexpr int NPC_NAME_LEN = 61;
  static constexpr int FACTION_NAME_LEN = 61;
  static constexpr int USER_PASS_LEN = 16;
  static constexpr int MAX_LOGIC_DATA_LEN = 4000;
  static constexpr int c_ScratchLength = 255;

  static void Log(std::string_view info);
  static void LogError(std::string_view info);
  // Consistency checks: they record nothing and never change the flow.
  static void AssertLog(bool assert, std::string_view info);

  // Exactly `len` bytes: the UTF-8 form of `str`, zero-padded or cut (even inside a character).
  static void WriteCharArray(ISerializer& sr, std::string_view str, int len);
  // `len` bytes; the text before the first zero byte, or empty when none of them is zero.
  static std::string ReadCharArray(ISerializer& sr, int len);
  // At most 255 characters (UTF-16 units) of text.
  static std::string UTF8ByteBuffToString(std::span<const uint8_t> buff, int iDataLength);
  static void StringToUTF8ByteBuff(std::string_view str, std::span<uint8_t> buff);
  // One character per byte (the byte is the character code), up to the first zero byte.
  static std::string ByteBuffToString(std::span<const uint8_t> buff);
  // The low 8 bits of each character, as many as fit; the rest of `buff` is left alone.
  static void StringToByteBuff(std::string_view str, std::span<uint8_t> buff);

  // Creates the driver through the host's component factory, called with the type name
  // "NetSystem"; NetSystem::Instance() becomes the result when it is a driver (else none), and
  // that driver is initialised.
  using LoadScriptFunc = std::function<engine::Component*(std::string_view typeName)>;
  static void Init(const LoadScriptFunc& LoadScript);

 private:
  static std::array<uint8_t, c_ScratchLength> s_ByteArrays;
  static std::array<char16_t, c_ScratchLength> s_CharArrays;
};

}  // namespace NetFrameWork
