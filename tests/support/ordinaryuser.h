#pragma once
// Runs part of a test without root's power to read and write what file
// permissions forbid, as every other user runs: for root, the calling
// thread's effective capabilities lose that power for the call and get it
// back after it; for anyone else nothing changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

template <class F>
auto AsOrdinaryUser(F&& run) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    const bool root = ::geteuid() == 0;
    if (root) {
        EXPECT_EQ(::syscall(SYS_capget, &header, saved), 0);
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        }
        EXPECT_EQ(::syscall(SYS_capset, &header, lowered), 0);
    }
    auto result = run();
    if (root) {
        EXPECT_EQ(::syscall(SYS_capset, &header, saved), 0);
    }
    return result;
}
