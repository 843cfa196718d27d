#pragma once

namespace Common {

// The process-wide switch for the hooks the tests of the whole program use (the KESTROVA_TEST_*
// environment variables): off unless enable() was called, which only the tests' build of the program
// (kestrova-testhooks, built from main.cpp with KESTROVA_TEST_HOOKS) does. In the program users run,
// the variables change nothing.
namespace TestHooks {

void enable();
bool enabled();
// The integer value of the test variable `name`, 0 when it is unset, not a number or the hooks are off.
int intValue(const char* name);

} // namespace TestHooks

} // namespace Common
