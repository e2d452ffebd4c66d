#pragma once
// Runs part of a test once in a child process first, to learn whether it
// ends: a call that would wait for ever (the open of a FIFO nobody writes
// to) then fails the test at once instead of holding the whole test program.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Whether `run`, done in a child process, ends within `seconds`; the child
// is killed when it does not. What it changes stays in the child: the caller
// runs it again to look at its results.
template <class F>
bool EndsWithin(int seconds, F&& run) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        run();
        ::_exit(0);
    }
    // (<chrono> cannot be compiled with the CP932 literals of most tests.)
    int status = 0;
    for (long waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 5) {
        if (waited > seconds * 1000L) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        ::usleep(5000);
    }
    return true;
}
