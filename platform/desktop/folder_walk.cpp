/*
 * Walks a folder tree depth first on an explicit stack. run() opens the root, and read() lists one
 * folder, reports its matches to the sink and stores its subfolders. The loop in run() then enters
 * the next subfolder of the innermost folder, or calls leave() when none remain. One path string
 * serves the whole walk: it grows on entry and is cut back on return. The read buffer is shared
 * too, so each listing is finished before a subfolder is read.
 */
#include "platform/desktop/folder_walk.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
// O_NOFOLLOW also covers a name that turns into a symbolic link after it was examined: the open
// fails and the folder counts as skipped.
constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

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
    // The root's device marks the limits of the walk; subfolders with another device number are
    // passed over.
    device_ = st.st_dev;

    // Holds the chain from the root at index 0 to the innermost folder at the back.
    std::vector<Folder> branch(1);
    branch[0].fd = fd;
    branch[0].inode = st.st_ino;
    branch[0].pathLength = path.size();
    bool reading = read(branch[0], path, sink);
    while (reading && !branch.empty()) {
        if (stop_.load(std::memory_order_relaxed)) {
            reading = false;
            break;
        }
        // This reference points into branch, so it must not be used after leave() or the push_back
        // below, which may move or remove the element.
        Folder &here = branch.back();
        if (here.next == here.subfolders.size()) {
            leave(branch, path);
            continue;
        }
        // The index advances before anything can fail, so each continue below moves on to the next
        // subfolder.
        const Entry &e = here.subfolders[here.next++];
        // Names lie in the arena without terminators, and the system calls need a terminated
        // string, hence the copy.
        const std::string name(std::string_view(here.arena).substr(e.offset, e.length));
        // Asked before opening: a mount point (another drive, or an automount that is not
        // mounted yet) shows a device of its own and is left alone untouched.
        if (::fstatat(here.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0
            || !S_ISDIR(st.st_mode) || st.st_dev != device_) {
            continue;
        }
        const int child = ::openat(here.fd, name.c_str(), DirectoryFlags);
        if (child < 0) {
            ++counts_.skipped;
            continue;
        }
        path.append(name).push_back('/');
        Folder folder;
        folder.fd = child;
        folder.inode = st.st_ino;
        folder.pathLength = path.size();
        branch.push_back(std::move(folder));
        if (branch.size() > OpenFolders) {
            // With OpenFolders at 64, the 65th level closes index 0 (65 - 1 - 64) and the 66th
            // closes index 1. leave() opens them again on the way back.
            Folder &far = branch[branch.size() - 1 - OpenFolders];
            ::close(far.fd);
            far.fd = -1;
        }
        reading = read(branch.back(), path, sink);
    }
    // After a stop the branch still holds open folders; those already closed have -1.
    for (const Folder &folder : branch) {
        if (folder.fd >= 0)
            ::close(folder.fd);
    }
    return reading && !stop_.load(std::memory_order_relaxed);
}

void FolderWalk::leave(std::vector<Folder> &branch, std::string &path)
{
    Folder &done = branch.back();
    if (branch.size() > 1 && branch[branch.size() - 2].fd < 0) {
        // The parent was closed on the way down: its ".." from here is it, unless the tree was
        // moved meanwhile, in which case the rest of the parent is passed over.
        Folder &parent = branch[branch.size() - 2];
        // Going through ".." needs the child's descriptor, so the child is closed only afterwards.
        // It also avoids opening by a full path, which may be too long for the system in a deep
        // tree.
        parent.fd = ::openat(done.fd, "..", DirectoryFlags);
        struct stat st {};
        if (parent.fd >= 0
            && (::fstat(parent.fd, &st) != 0 || st.st_ino != parent.inode || st.st_dev != device_)) {
            ::close(parent.fd);
            parent.fd = -1;
        }
        if (parent.fd < 0)
            ++counts_.skipped;
    }
    if (done.fd >= 0)
        ::close(done.fd);
    branch.pop_back();
    // A parent that could not be found again ends the walk of every closed folder above it too.
    while (!branch.empty() && branch.back().fd < 0)
        branch.pop_back();
    // Cuts the path back to the parent's: "/mnt/a/b/" becomes "/mnt/a/" with a pathLength of 7.
    if (!branch.empty())
        path.resize(branch.back().pathLength);
}

bool FolderWalk::read(Folder &folder, const std::string &path, Sink &sink)
{
    const int dirFd = folder.fd;
    // enterFolder() runs before patterns() is asked, so a sink may switch patterns there and have
    // them apply to this folder.
    sink.enterFolder(path);
    ++counts_.folders;
    const std::vector<WildcardPattern> &patterns = sink.patterns();

    // Read the whole folder first: names live in one arena, matches and subfolders index it.
    std::string &arena = folder.arena;
    std::vector<Entry> found;
    for (;;) {
        // A stop in mid-listing returns without reporting the matches gathered so far for this
        // folder.
        if (stop_.load(std::memory_order_relaxed))
            return false;
        const ssize_t n = ::getdents64(dirFd, buffer_, BufferSize);
        if (n <= 0)
            break;  // end, or a folder that went away while read: keep what was read
        for (ssize_t pos = 0; pos < n;) {
            const auto *e = reinterpret_cast<const struct dirent64 *>(buffer_ + pos);
            // Records vary in length, so the step comes from the record itself, and it is taken
            // before the continue statements below.
            pos += e->d_reclen;
            const std::string_view name(e->d_name);
            if (name == "." || name == "..")
                continue;
            ++counts_.entries;
            unsigned char type = e->d_type;
            // If this stat fails the type stays unknown: the name can still match but is not
            // entered. Everything that is no folder may pass as DT_REG, since only DT_DIR is
            // tested later.
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) == 0)
                    type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            }
            const bool match = std::any_of(patterns.begin(), patterns.end(),
                                           [&](const WildcardPattern &p) { return p.matches(name); });
            // A folder whose name begins with "." can still be reported as a match; it is just not
            // walked.
            const bool subfolder = type == DT_DIR && name.front() != '.';
            if (!match && !subfolder)
                continue;
            // Offsets are stored instead of views because appending can move the arena's memory.
            // "a.mp3" followed by "sub" gives {0, 5} and {5, 3}. A folder that also matches shares
            // one copy of its name.
            const Entry entry{static_cast<std::uint32_t>(arena.size()), static_cast<std::uint32_t>(name.size())};
            arena.append(name);
            if (match)
                found.push_back(entry);
            if (subfolder)
                folder.subfolders.push_back(entry);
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
        // The views point into this folder's arena, which goes away with the folder, so a sink
        // must copy the names it wants to keep.
        sink.matches(path, names);
    }
    // run() takes subfolders in stored order, so this sort sets the order of the walk.
    std::sort(folder.subfolders.begin(), folder.subfolders.end(), byName);
    return true;
}

}  // namespace korvel
