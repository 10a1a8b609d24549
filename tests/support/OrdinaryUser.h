#pragma once

#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace TestSupport {

// File modes do not bind root, so a test of a read-only file proves nothing
// there. Call this first in such a test:
//
//     if (RanAsOrdinaryUser()) return;
//
// Run by an ordinary user it returns false, and the test goes on to its
// checks. Run by root it runs this same test again in a child process as
// the user "nobody" (through setpriv, else runuser), fails unless that run
// ran the test and passed it, and returns true. It never skips: root
// without a way to drop privileges is a failure.
inline bool RanAsOrdinaryUser() {
    if (geteuid() != 0) return false;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find this test program to run it as an ordinary user";
        return true;
    }
    const std::string program = Quoted(std::string(self, static_cast<std::size_t>(length)));
    const std::string filter = " --gtest_filter=" + Quoted(name);
    const std::string command =
        "if command -v setpriv > /dev/null; then exec setpriv --reuid=65534 --regid=65534 --clear-groups " + program +
        filter + "; elif command -v runuser > /dev/null; then exec runuser -u nobody -- " + program + filter +
        "; else echo 'neither setpriv nor runuser can drop root here'; exit 97; fi";
    const CommandResult run = RunCommand("cd / && " + command);
    EXPECT_EQ(run.exitCode, 0) << "as nobody:\n" << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << "the test did not run as nobody:\n"
                                                                            << run.output;
    return true;
}

} // namespace TestSupport
