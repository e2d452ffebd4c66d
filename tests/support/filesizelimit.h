#pragma once
// Runs part of a test with the process's file-size limit set low, so that
// a write fails even for root, who ignores folder permissions.

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

template <class F>
auto WithFileSizeLimit(rlim_t bytes, F&& run) {
    rlimit saved{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto result = run();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    return result;
}
