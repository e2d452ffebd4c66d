// Writes the bundled sample log with the editor's own writer:
//   make_sample_log DATA_FOLDER OUT.kvw
// DATA_FOLDER is a shipped data folder (CP932 files), such as the build's
// share/quarnlx/data.

#include <cstdio>

#include "samples/samplelog.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_sample_log DATA_FOLDER OUT.kvw\n", stderr);
        return 2;
    }
    if (!WriteSampleLog(argv[1], argv[2])) {
        std::fputs("make_sample_log: the sample could not be written\n", stderr);
        return 1;
    }
    return 0;
}
