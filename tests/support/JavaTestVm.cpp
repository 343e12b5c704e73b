#include "support/JavaTestVm.h"

#include "engine/JavaPlayer.h"

// The VM's memory is its own business: LeakSanitizer leaves alone what libjvm and the native
// libraries it loads (zip for the class path's jar, zlib below it) allocate, and does not read
// the threads' local storage, which the VM's threads keep where it cannot read. Without that
// reading, OpenSSL's per-thread state (libcurl's) and GLib's (loaded with SDL_ttf's text
// shaping) look lost too. ThreadSanitizer cannot see
// the VM's synchronisation and reports what happens inside libjvm as races, so those reports
// are suppressed; code of ours that a Java thread runs (the native SendMessage) stays checked.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so\nleak:libcrypto.so\nleak:libglib-2.0.so\n";
}
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\n"; }

namespace testing_support {

engine::JavaVm& JavaTestVm(const std::vector<std::string>& classPath) {
  static engine::JavaVm& vm = [&]() -> engine::JavaVm& {
    engine::JavaVm::Options options;
    options.classPath = classPath;
    // Small and quiet: many test processes may run at once.
    options.vmOptions = {"-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-XX:+DisableAttachMechanism"};
    engine::JavaVm& created = engine::JavaVm::Create(options);
    engine::JavaPlayer::RegisterNatives();
    return created;
  }();
  return vm;
}

}  // namespace testing_support
