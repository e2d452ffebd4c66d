// Every message id a program can show has a text in that program's table, so
// that no message box or error line shows a bare number. The ids are found in
// the sources each program is built from: the numbers and named constants
// handed to MessageSink::Show, and every constant named as a message
// (kMessage..., kMsg...), which also covers ids passed on through variables.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/strings.h"

namespace fs = std::filesystem;

namespace {

struct ProgramSources {
    const char* name;
    Program program;
    std::vector<const char*> folders;  // below the source folder
};

// The code each program is built from that shows messages through its sink.
const ProgramSources kPrograms[] = {
    {"kolv", Program::Kolv, {"kolv", "logstore", "common", "platform"}},
    {"kolsek", Program::Kolsek, {"kolsek", "common", "platform"}},
    {"kolmark", Program::Kolmark, {"kolmark", "common", "platform"}},
};

std::string ReadSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// id -> the files that can show it.
std::map<int, std::set<std::string>> MessageIds(const ProgramSources& sources) {
    std::vector<fs::path> files;
    for (const char* folder : sources.folders) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(KOLV_SOURCE_DIR) / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    }
    const std::regex constant(R"(constexpr\s+int\s+(k\w+)\s*=\s*(\d{3,5})\s*;)");
    const std::regex shown(R"(\bShow\(\s*([^,;)]*))");
    const std::regex token(R"(\b(k\w+|\d{3,5})\b)");
    const std::regex messageName(R"(k(Message|Msg)\w*)");
    std::map<std::string, std::set<int>> constants;
    std::map<int, std::set<std::string>> ids;
    std::vector<std::string> texts;
    for (const fs::path& file : files) {
        texts.push_back(ReadSource(file));
        const std::string& text = texts.back();
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
            const int value = std::stoi((*m)[2]);
            constants[(*m)[1]].insert(value);
            if (std::regex_match((*m)[1].str(), messageName)) ids[value].insert(file.string());
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& text = texts[i];
        for (std::sregex_iterator m(text.begin(), text.end(), shown), end; m != end; ++m) {
            const std::string argument = (*m)[1];
            for (std::sregex_iterator t(argument.begin(), argument.end(), token); t != end; ++t) {
                const std::string name = (*t)[1];
                if (std::isdigit(static_cast<unsigned char>(name[0]))) {
                    ids[std::stoi(name)].insert(files[i].string());
                } else if (auto it = constants.find(name); it != constants.end()) {
                    for (int value : it->second) ids[value].insert(files[i].string());
                }
            }
        }
    }
    return ids;
}

class MessageIdsTest : public testing::TestWithParam<ProgramSources> {};

TEST_P(MessageIdsTest, EveryIdHasATextOfThisProgram) {
    const ProgramSources& sources = GetParam();
    const auto ids = MessageIds(sources);
    // The walk finds the messages the programs are known to show.
    EXPECT_GT(ids.size(), 20u);
    for (const auto& [id, where] : ids) {
        EXPECT_FALSE(StringText(id, sources.program).empty())
            << sources.name << " can show " << id << " (from " << *where.begin() << ") but has no text for it";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, MessageIdsTest, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ProgramSources>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
