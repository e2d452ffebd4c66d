#include "kolv/helpentries.h"

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "resources/shellmessages.h"

std::filesystem::path HelpFilePath(const std::filesystem::path& programFolder) {
    return ResolveNoCase(programFolder, "Help.txt");
}

std::vector<std::string> ReadHelpEntries(const std::filesystem::path& helpFile, MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadTextLines(helpFile, lines)) {
        // File names are UTF-8 on Linux; messages take CP932.
        sink.Show(msg::kFileNotFound, Utf8ToCp932(helpFile.string()));
        return {};
    }
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines) entries.push_back(" " + line);
    return entries;
}
