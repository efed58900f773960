#include "platform/desktop/folder_walk.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
};

}  // namespace

FolderWalk::FolderWalk(const std::atomic<bool> &stop) : stop_(stop), buffer_(new char[BufferSize]) {}

FolderWalk::~FolderWalk()
{
    delete[] buffer_;
}

bool FolderWalk::run(const std::string &root, Sink &sink)
{
    if (stop_.load(std::memory_order_relaxed))
        return false;
    std::string path = root;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    const int fd = ::open(path.c_str(), DirectoryFlags);
    if (fd < 0) {
        ++counts_.skipped;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        ++counts_.skipped;
        return false;
    }
    device_ = st.st_dev;
    walk(fd, path, sink);
    ::close(fd);
    return !stop_.load(std::memory_order_relaxed);
}

void FolderWalk::walk(int dirFd, std::string &path, Sink &sink)
{
    sink.enterFolder(path);
    ++counts_.folders;
    const std::vector<WildcardPattern> &patterns = sink.patterns();

    // Read the whole folder first: names live in one arena, matches and subfolders index it.
    std::string arena;
    std::vector<Entry> found, folders;
    for (;;) {
        if (stop_.load(std::memory_order_relaxed))
            return;
        const ssize_t n = ::getdents64(dirFd, buffer_, BufferSize);
        if (n <= 0)
            break;  // end, or a folder that went away while read: keep what was read
        for (ssize_t pos = 0; pos < n;) {
            const auto *e = reinterpret_cast<const struct dirent64 *>(buffer_ + pos);
            pos += e->d_reclen;
            const std::string_view name(e->d_name);
            if (name == "." || name == "..")
                continue;
            ++counts_.entries;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) == 0)
                    type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            }
            const bool match = std::any_of(patterns.begin(), patterns.end(),
                                           [&](const WildcardPattern &p) { return p.matches(name); });
            const bool folder = type == DT_DIR && name.front() != '.';
            if (!match && !folder)
                continue;
            const Entry entry{static_cast<std::uint32_t>(arena.size()), static_cast<std::uint32_t>(name.size())};
            arena.append(name);
            if (match)
                found.push_back(entry);
            if (folder)
                folders.push_back(entry);
        }
    }
    const auto view = [&](const Entry &e) { return std::string_view(arena).substr(e.offset, e.length); };
    const auto byName = [&](const Entry &a, const Entry &b) { return nameOrderLess(view(a), view(b)); };

    if (!found.empty()) {
        std::sort(found.begin(), found.end(), byName);
        std::vector<std::string_view> names;
        names.reserve(found.size());
        for (const Entry &e : found)
            names.push_back(view(e));
        sink.matches(path, names);
    }

    std::sort(folders.begin(), folders.end(), byName);
    const std::size_t base = path.size();
    for (const Entry &e : folders) {
        if (stop_.load(std::memory_order_relaxed))
            return;
        const std::string name(view(e));
        // Asked before opening: a mount point (another drive, or an automount that is not
        // mounted yet) shows a device of its own and is left alone untouched.
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0
            || !S_ISDIR(st.st_mode) || st.st_dev != device_) {
            continue;
        }
        const int fd = ::openat(dirFd, name.c_str(), DirectoryFlags);
        if (fd < 0) {
            ++counts_.skipped;
            continue;
        }
        path.append(name).push_back('/');
        walk(fd, path, sink);
        path.resize(base);
        ::close(fd);
    }
}

}  // namespace korvel
