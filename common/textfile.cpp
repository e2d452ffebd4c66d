#include "common/textfile.h"

#include "common/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void Fail(FileError* error, const fs::path& path, int code) {
    if (error) *error = FileError{path.string(), std::strerror(code), code};
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReadFileInto(const fs::path& path, const std::function<char*(size_t)>& room, size_t& length,
                  FileError* error) {
    length = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(fd);
        Fail(error, path, e);
        return false;
    }
    size_t capacity = static_cast<size_t>(st.st_size) + 1;
    for (;;) {
        char* buffer = room(capacity);
        if (!buffer) {
            ::close(fd);
            Fail(error, path, ENOMEM);
            return false;
        }
        size_t done = 0;
        while (done < capacity) {
            const ssize_t n = ::pread(fd, buffer + done, capacity - done, static_cast<off_t>(done));
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                const int e = errno;
                ::close(fd);
                Fail(error, path, e);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        if (done < capacity) {
            ::close(fd);
            length = done;
            return true;
        }
        // The file grew while it was read (or its size is not what it holds).
        capacity = capacity * 2 + 65536;
    }
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, FileError* error) {
    std::string data;
    size_t length = 0;
    const bool read = ReadFileInto(
        path,
        [&data](size_t n) {
            data.resize(n);
            return data.data();
        },
        length, error);
    if (!read) return false;
    data.resize(length);
    bytes = std::move(data);
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        else if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

bool ReadTextLines(const fs::path& path, std::vector<std::string>& lines, FileError* error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    lines = SplitLines(bytes);
    return true;
}

void AppendLine(std::string& buffer, std::string_view line) {
    buffer.append(line);
    buffer.append("\r\n");
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, FileError* error) {
    // An empty path is a file whose folder is unknown; its temporary file
    // would land in the current folder.
    if (path.empty()) {
        Fail(error, path, ENOENT);
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Fail(error, path, errno);
        return false;
    }
    const fs::path temp = pattern;
    auto abandon = [&](int savedErrno) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(error, path, savedErrno);
        return false;
    };
    struct stat old {};
    mode_t mode = 0644;
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return abandon(EISDIR);
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    if (!WriteAll(fd, bytes)) return abandon(errno);
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(error, path, e);
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(error, path, e);
        return false;
    }
    return true;
}

fs::path ResolveNoCase(const fs::path& folder, std::string_view name) {
    fs::path current = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        fs::path exact = current / std::string(part);
        std::error_code ec;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        fs::path found = exact;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (EqualsAsciiNoCase(entry, part)) {
                found = it->path();
                break;
            }
        }
        current = found;
    }
    return current;
}
