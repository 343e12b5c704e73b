#pragma once
#include <string>
#include <vector>

#include "engine/JavaVm.h"

namespace testing_support {

// The test process's Java VM, started by the first call with the class path given then, with
// the engine's SendMessage bound. JNI cannot start a second VM in a process, so every test of
// a program shares this one; a program's class path is the same in each call.
engine::JavaVm& JavaTestVm(const std::vector<std::string>& classPath);

}  // namespace testing_support
