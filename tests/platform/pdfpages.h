#pragma once
// The pages of a PDF file as what they draw, for the tests that compare two
// ways of printing one document (the window's print command into a file and
// a print form of the command line): each page's paper (its media box), its
// content stream (every drawing and text operator in the order drawn) and the
// fonts it uses. Reads the plain files the Qt PDF engine writes (numbered
// objects, streams stored or deflated); what it cannot follow is reported.

#include <QByteArray>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"

struct PdfPage {
    std::string paper;    // the media box, "0 0 W H" in points
    std::string content;  // the drawing; resource names numbered in the
                          // order the page first uses them
    std::string fonts;    // the base fonts of the page, one a line
};

namespace pdfpages_detail {

struct PdfObject {
    std::string dictionary;
    std::string stream;  // as stored, up to "endstream"
};

// Every "N 0 obj ... endobj" of the file by its number.
inline std::map<int, PdfObject> ReadObjects(const std::string& file) {
    std::map<int, PdfObject> objects;
    size_t at = 0;
    while ((at = file.find(" 0 obj", at)) != std::string::npos) {
        size_t digits = at;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(file[digits - 1]))) --digits;
        const size_t body = at + 6;
        if (digits == at || (digits > 0 && file[digits - 1] != '\n')) {
            at = body;
            continue;
        }
        const int number = std::stoi(file.substr(digits, at - digits));
        const size_t end = file.find("endobj", body);
        if (end == std::string::npos) break;
        PdfObject object;
        const size_t stream = file.find("stream\n", body);
        if (stream != std::string::npos && stream < end) {
            const size_t streamEnd = file.find("endstream", stream);
            if (streamEnd == std::string::npos) break;
            object.dictionary = file.substr(body, stream - body);
            object.stream = file.substr(stream + 7, streamEnd - stream - 7);
            at = streamEnd;
        } else {
            object.dictionary = file.substr(body, end - body);
            at = end;
        }
        objects[number] = std::move(object);
    }
    return objects;
}

// The value of `key` in a dictionary: an array or dictionary without its
// brackets, else the rest of the line; "" when the key is absent.
inline std::string Entry(const std::string& dictionary, std::string_view key) {
    size_t at = 0;
    while ((at = dictionary.find(key, at)) != std::string::npos) {
        const size_t end = at + key.size();
        if (end < dictionary.size() && !std::isalnum(static_cast<unsigned char>(dictionary[end])))
            break;
        at = end;
    }
    if (at == std::string::npos) return std::string();
    const size_t from = dictionary.find_first_not_of(" \r\n", at + key.size());
    if (from == std::string::npos) return std::string();
    if (dictionary[from] == '[') {
        const size_t close = dictionary.find(']', from);
        return dictionary.substr(from + 1, close - from - 1);
    }
    if (dictionary.compare(from, 2, "<<") == 0) {
        const size_t close = dictionary.find(">>", from);
        return dictionary.substr(from + 2, close - from - 2);
    }
    const size_t to = dictionary.find_first_of("\r\n>", from);
    return dictionary.substr(from, to - from);
}

// The object numbers of "N 0 R" references in order.
inline std::vector<int> References(const std::string& text) {
    std::vector<int> numbers;
    size_t at = 0;
    while ((at = text.find(" 0 R", at)) != std::string::npos) {
        size_t digits = at;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
        if (digits < at) numbers.push_back(std::stoi(text.substr(digits, at - digits)));
        at += 4;
    }
    return numbers;
}

inline bool StreamOf(const std::map<int, PdfObject>& objects, int number, std::string& out) {
    const auto found = objects.find(number);
    if (found == objects.end()) return false;
    const PdfObject& object = found->second;
    std::string data = object.stream;
    const std::string length = Entry(object.dictionary, "/Length");
    const std::vector<int> lengthRef = References(length);
    size_t size = data.size();
    if (!lengthRef.empty()) {
        const auto value = objects.find(lengthRef.front());
        if (value == objects.end()) return false;
        size = std::stoul(value->second.dictionary);
    } else if (!length.empty()) {
        size = std::stoul(length);
    }
    if (size > data.size()) return false;
    data.resize(size);
    if (Entry(object.dictionary, "/Filter").find("/FlateDecode") == std::string::npos) {
        out = data;
        return true;
    }
    // qUncompress wants the expected size first; it grows past a low guess.
    QByteArray packed(4, '\0');
    const quint32 guess = static_cast<quint32>(data.size() * 8 + 1024);
    for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>(guess >> (24 - 8 * i));
    packed.append(data.data(), static_cast<qsizetype>(data.size()));
    const QByteArray plain = qUncompress(packed);
    if (plain.isEmpty() && !data.empty()) return false;
    out = plain.toStdString();
    return true;
}

// Resource names such as /F7 or /Im12 become /F#1, /Im#2... in the order
// of first use, so that two files that number their objects differently
// still compare equal when they draw the same.
inline std::string NumberResources(const std::string& content) {
    std::map<std::string, std::string> names;
    std::string out;
    out.reserve(content.size());
    for (size_t at = 0; at < content.size();) {
        if (content[at] != '/') {
            out += content[at++];
            continue;
        }
        size_t end = at + 1;
        while (end < content.size() && std::isalpha(static_cast<unsigned char>(content[end]))) ++end;
        size_t digits = end;
        while (digits < content.size() && std::isdigit(static_cast<unsigned char>(content[digits])))
            ++digits;
        const std::string name = content.substr(at, digits - at);
        if (digits > end) {
            auto [it, added] = names.emplace(name, std::string());
            if (added) it->second = content.substr(at, end - at) + "#" + std::to_string(names.size());
            out += it->second;
        } else {
            out += name;
        }
        at = digits;
    }
    return out;
}

}  // namespace pdfpages_detail

// Every page of `pdf` in order; false with the reason in `error` when the
// file cannot be read as such a PDF.
inline bool ReadPdfPages(const std::filesystem::path& pdf, std::vector<PdfPage>& pages,
                         std::string& error) {
    using namespace pdfpages_detail;
    pages.clear();
    std::string file;
    if (!ReadFileBytes(pdf, file)) {
        error = "cannot read " + pdf.string();
        return false;
    }
    const std::map<int, PdfObject> objects = ReadObjects(file);
    std::vector<int> kids;
    for (const auto& [number, object] : objects) {
        if (Entry(object.dictionary, "/Type") == "/Pages") kids = References(Entry(object.dictionary, "/Kids"));
    }
    if (kids.empty()) {
        error = pdf.string() + ": no page tree";
        return false;
    }
    for (const int kid : kids) {
        const auto page = objects.find(kid);
        if (page == objects.end()) {
            error = pdf.string() + ": page object " + std::to_string(kid) + " missing";
            return false;
        }
        const std::string& dictionary = page->second.dictionary;
        PdfPage out;
        out.paper = Entry(dictionary, "/MediaBox");
        std::string content;
        for (const int part : References(Entry(dictionary, "/Contents"))) {
            std::string text;
            if (!StreamOf(objects, part, text)) {
                error = pdf.string() + ": content stream " + std::to_string(part) + " unreadable";
                return false;
            }
            content += text;
        }
        out.content = NumberResources(content);
        const std::vector<int> resources = References(Entry(dictionary, "/Resources"));
        if (!resources.empty() && objects.count(resources.front()) != 0) {
            const std::string fonts = Entry(objects.at(resources.front()).dictionary, "/Font");
            for (const int font : References(fonts)) {
                const auto found = objects.find(font);
                if (found != objects.end()) out.fonts += Entry(found->second.dictionary, "/BaseFont") + "\n";
            }
        }
        pages.push_back(std::move(out));
    }
    return true;
}

// Empty when the two files draw the same pages; otherwise the first
// difference: the page count, or a page's paper, fonts or first differing
// line of its drawing.
inline std::string ComparePdfPages(const std::filesystem::path& expected,
                                   const std::filesystem::path& actual) {
    std::vector<PdfPage> a;
    std::vector<PdfPage> b;
    std::string error;
    if (!ReadPdfPages(expected, a, error) || !ReadPdfPages(actual, b, error)) return error;
    if (a.size() != b.size()) {
        return "pages: " + std::to_string(a.size()) + " expected, " + std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string page = "page " + std::to_string(i + 1) + " ";
        if (a[i].paper != b[i].paper) return page + "paper: [" + a[i].paper + "] expected, [" + b[i].paper + "]";
        if (a[i].fonts != b[i].fonts) return page + "fonts:\n" + a[i].fonts + "expected, got\n" + b[i].fonts;
        if (a[i].content == b[i].content) continue;
        size_t line = 1;
        size_t at = 0;
        while (at < a[i].content.size() && at < b[i].content.size() &&
               a[i].content[at] == b[i].content[at]) {
            if (a[i].content[at] == '\n') ++line;
            ++at;
        }
        const auto lineAround = [at](const std::string& text) {
            const size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
            const size_t from = start == std::string::npos ? 0 : start + 1;
            return text.substr(from, text.find('\n', from) - from);
        };
        return page + "drawing, line " + std::to_string(line) + ": [" + lineAround(a[i].content) +
               "] expected, [" + lineAround(b[i].content) + "]";
    }
    return std::string();
}
