// The tool behind scripts/update-references.sh:
//
//   reference_pages write FOLDER        every reference page drawn into FOLDER
//   reference_pages png RECORD OUT.png  the recorded page replayed into an image
//                                       at 100 pixels an inch
//   reference_pages diff OLD NEW PREFIX PREFIX.old.png and PREFIX.new.png of the
//                                       two records, and PREFIX.diff.png: the new
//                                       page in grey, differing pixels in red
//
// Pages are drawn with the data shipped in the build, in a private home so
// that no user setting takes part.

#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/pagerecord.h"
#include "common/textfile.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "tests/references/referencepages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kImageDpi = 100;

// A failure is counted and the remaining pages and groups still run, so one call reports them all;
// the result is 1 if anything failed. An error in making the folder is not told here but shows
// when the pages cannot be written.
int Write(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    int failed = 0;
    for (ReferenceGroup group : kReferenceGroups) {
        // Declared inside the loop so that one group's error is not told again for the next.
        std::string error;
        DrawReferenceGroup(
            group,
            [&](const DrawnPage& page) {
                if (!WriteFileAtomically(folder / page.name, page.text)) {
                    std::fprintf(stderr, "cannot write %s\n", (folder / page.name).c_str());
                    ++failed;
                }
            },
            error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", ReferenceGroupName(group), error.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// The recorded page replayed into an image; false after telling why.
bool Render(const fs::path& record, QImage& image) {
    std::string text;
    PageRecordHeader header;
    std::vector<DrawRecord> records;
    // Preset for the case where the file cannot be read, since ReadPageRecord is then not called
    // and sets no reason.
    std::string error = "cannot be read";
    if (!ReadFileBytes(record, text) || !ReadPageRecord(text, header, records, error)) {
        std::fprintf(stderr, "%s: %s\n", record.c_str(), error.c_str());
        return false;
    }
    // A record of 600 dots an inch gets a scale of 1/6, so a width of 7016 becomes 1169 pixels. A
    // dpi of zero or less is drawn unscaled, and the size is kept to at least 1 because a QImage
    // without width or height is null and cannot be painted on.
    const double scale = header.dpi > 0 ? static_cast<double>(kImageDpi) / header.dpi : 1.0;
    image = QImage(std::max(1, static_cast<int>(header.width * scale)),
                   std::max(1, static_cast<int>(header.height * scale)), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the records are drawn over white paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter does the scaling, so the records replay in their own device coordinates.
    painter.scale(scale, scale);
    QPainterDevice device(painter, header.dpi, header.dpi);
    device.SetFaceMapper(DrawingFaceName);
    ReplayRecords(records, device);
    painter.end();
    return true;
}

bool Save(const QImage& image, const fs::path& out) {
    if (image.save(QString::fromStdString(out.string()), "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return false;
}

int Png(const fs::path& record, const fs::path& out) {
    QImage image;
    return Render(record, image) && Save(image, out) ? 0 : 1;
}

// Both records are rendered before anything is saved, so an unreadable one leaves no images
// behind. The result tells only whether the images were made: it is 0 also when the pages differ.
int Diff(const fs::path& oldRecord, const fs::path& newRecord, const std::string& prefix) {
    QImage before;
    QImage after;
    if (!Render(oldRecord, before) || !Render(newRecord, after)) return 1;
    QImage diff(std::max(before.width(), after.width()), std::max(before.height(), after.height()),
                QImage::Format_RGB32);
    for (int y = 0; y < diff.height(); ++y) {
        for (int x = 0; x < diff.width(); ++x) {
            // Where one page is smaller, its missing part counts as white, so extra blank paper
            // shows no red but anything drawn there does.
            const QRgb a = before.valid(x, y) ? before.pixel(x, y) : qRgb(255, 255, 255);
            const QRgb b = after.valid(x, y) ? after.pixel(x, y) : qRgb(255, 255, 255);
            // Squeezes the new page into the light range 160 to 255, so that red stands out: black
            // gives 160, a grey of 128 gives 160 + 47 = 207, and white stays 255.
            const int grey = 160 + qGray(b) * 95 / 255;
            diff.setPixel(x, y, a == b ? qRgb(grey, grey, grey) : qRgb(230, 0, 0));
        }
    }
    return Save(before, prefix + ".old.png") && Save(after, prefix + ".new.png") &&
                   Save(diff, prefix + ".diff.png")
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp replaces the XXXXXX in place, so home holds the real name afterwards. The folder is
    // open to its owner only, as a runtime directory has to be.
    std::string home = (fs::temp_directory_path() / "kolvrefs-XXXXXX").string();
    if (!mkdtemp(home.data())) return 2;
    fs::create_directories(fs::path(home) / ".config");
    fs::create_directories(fs::path(home) / ".local/share");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fs::path(home) / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (fs::path(home) / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    // The environment has to be complete before a QGuiApplication is made, because Qt picks its
    // platform then; offscreen needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Stays 2 for a wrong command line, which keeps it apart from the 1 of a command that failed.
    int rc = 2;
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        rc = Write(argv[2]);
    } else if (argc == 4 && std::strcmp(argv[1], "png") == 0) {
        QGuiApplication app(argc, argv);
        rc = Png(argv[2], argv[3]);
    } else if (argc == 5 && std::strcmp(argv[1], "diff") == 0) {
        QGuiApplication app(argc, argv);
        rc = Diff(argv[2], argv[3], argv[4]);
    } else {
        std::fputs("usage: reference_pages write FOLDER\n"
                   "       reference_pages png RECORD OUT.png\n"
                   "       reference_pages diff OLD NEW PREFIX\n",
                   stderr);
    }
    // The application object has left its scope by now, so the home is no longer in its use. With
    // an error code the removal does not throw, and a failure to clean up leaves the result as it
    // is.
    std::error_code ec;
    fs::remove_all(home, ec);
    return rc;
}
