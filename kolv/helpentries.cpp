/*
 * Turns the lines of the help file into list entries, or reports the file and returns nothing.
 */
#include "kolv/helpentries.h"

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"
#include "resources/shellmessages.h"

std::vector<std::string> ReadHelpEntries(const std::filesystem::path& helpFile, MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadTextLines(helpFile, lines)) {
        sink.Show(msg::kFileNotFound, PathText(helpFile));
        return {};
    }
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    // An empty line becomes a single blank, so entries and lines stay equal in number.
    for (const std::string& line : lines) entries.push_back(" " + line);
    return entries;
}
