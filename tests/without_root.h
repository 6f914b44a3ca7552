#pragma once
// Checks that need a user the file modes stop. Root passes every mode, and CI
// runs as root: there the checks run in a child moved to a new user namespace,
// which keeps root's uid but loses its power over the files, so a file's
// owner bits are what decide, as for a plain user.
#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace tevra::testing {

// Runs `checks` (GoogleTest assertions) in a child process without root's
// rights; their failures are printed there and fail the calling test. False
// when no such child can be had (root without user namespaces; no processes).
[[nodiscard]] inline bool RunWithoutRoot(const std::function<void()>& checks) {
#ifdef __EMSCRIPTEN__
    if (geteuid() == 0) return false;
    checks();
    return true;
#else
    constexpr int kNoNamespace = 2;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (geteuid() == 0 && unshare(CLONE_NEWUSER) != 0) _exit(kNoNamespace);
        checks();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    // A child stuck on a lock it inherited mid-use fails the test, not the run.
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the checks without root did not finish in 30 s";
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status)
                ? "the checks without root ended by signal " + std::to_string(WTERMSIG(status))
                : std::string("the checks without root failed (above)"));
    return true;
#endif
}

}  // namespace tevra::testing
