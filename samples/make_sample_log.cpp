// Writes the bundled sample log with the editor's own writer:
//   make_sample_log DATA_FOLDER OUT.kvw
// or the two logs that show the density, text, SPT detail, core and
// groundwater columns:
//   make_sample_log --columns DATA_FOLDER A.kvw B.kvw
// DATA_FOLDER is a shipped data folder (CP932 files), such as the build's
// share/quarnlx/data.

#include <cstdio>
#include <cstring>

#include "samples/columnslog.h"
#include "samples/samplelog.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--columns") == 0) {
        if (!WriteColumnsLogs(argv[2], argv[3], argv[4])) {
            std::fputs("make_sample_log: the column logs could not be written\n", stderr);
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fputs(
            "usage: make_sample_log DATA_FOLDER OUT.kvw\n"
            "       make_sample_log --columns DATA_FOLDER A.kvw B.kvw\n",
            stderr);
        return 2;
    }
    if (!WriteSampleLog(argv[1], argv[2])) {
        std::fputs("make_sample_log: the sample could not be written\n", stderr);
        return 1;
    }
    return 0;
}
