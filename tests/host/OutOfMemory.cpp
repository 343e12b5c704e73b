// The script face of the text functions when memory runs out: an error in the calling script,
// never an empty text or "not found". Its own program, because it replaces the allocator:
// operator new and ICU's allocations fail on demand above a size.
#include <gtest/gtest.h>

#include <unicode/uclean.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "host/lua_host.h"
#include "script/State.h"
#include "support/LuaTest.h"

namespace {

std::atomic<size_t> gFailFrom{SIZE_MAX};  // allocations of this many bytes or more fail

void* Allocate(size_t n) { return n >= gFailFrom ? nullptr : std::malloc(n == 0 ? 1 : n); }

void* U_CALLCONV IcuAlloc(const void*, size_t n) { return Allocate(n); }
void* U_CALLCONV IcuRealloc(const void*, void* p, size_t n) { return n >= gFailFrom ? nullptr : std::realloc(p, n); }
void U_CALLCONV IcuFree(const void*, void* p) { std::free(p); }

// Before anything uses ICU.
const bool kIcuHooked = [] {
  UErrorCode status = U_ZERO_ERROR;
  u_setMemoryFunctions(nullptr, &IcuAlloc, &IcuRealloc, &IcuFree, &status);
  return U_SUCCESS(status);
}();

struct FailingAllocations {
  explicit FailingAllocations(size_t from) { gFailFrom = from; }
  ~FailingAllocations() { gFailFrom = SIZE_MAX; }
};

}  // namespace

void* operator new(size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(OutOfMemory, TextFunctionsRaiseInTheCallingScript) {
  ASSERT_TRUE(kIcuHooked);
  script::State lua;
  RegisterLuaHost(lua);
  ASSERT_EQ(testing_support::RunLua(lua, R"lua(
    big = string.rep("a b,", 50000)
    assert(StringUtility.RemoveSpaceChar(big) == string.rep("ab,", 50000))
    assert(StringUtility.CompareText("a", "b"))
  )lua"),
            "");
  FailingAllocations failing(64 * 1024);
  EXPECT_EQ(testing_support::RunLua(lua, R"lua(
    for name, call in pairs({
      RemoveSpaceChar = function() return StringUtility.RemoveSpaceChar(big) end,
      FindCharPos = function() return StringUtility.FindCharPos(big, 0, #big, ",") end,
      CompareText = function() return StringUtility.CompareText(big, big .. "x") end,
    }) do
      local ok, err = pcall(call)
      assert(not ok and tostring(err):find("not enough memory", 1, true), name .. " gave " .. tostring(err))
    end
  )lua"),
            "");
}

}  // namespace
