#pragma once
// A fast depth-first walk of one drive for names matching wildcards (the media search).
// Folders are read whole with getdents64 and their entries typed by d_type (a stat only where
// the file system gives no type). A folder's own matches come before those of its subfolders,
// both in name order. Folders whose names begin with "." are not entered, symbolic links are
// never followed, other file systems mounted inside are not entered (each is its own drive),
// and a folder that cannot be read is skipped. Matches are entries of every kind. The walk keeps
// its own stack, and only the innermost folders open, so a tree of any depth (anyone can plant
// one in /tmp) costs memory, never the thread's stack or the process's file descriptors.
#include "platform/desktop/wildcard_pattern.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class FolderWalk {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // Asked once per folder before it is read (a search may switch patterns as it runs).
        virtual const std::vector<WildcardPattern> &patterns() = 0;
        // A folder is about to be read; `folder` ends with "/".
        virtual void enterFolder(const std::string &folder) = 0;
        // The folder's matching names, in name order (only called when there are some).
        virtual void matches(const std::string &folder, const std::vector<std::string_view> &names) = 0;
    };

    struct Counts {
        long long folders = 0;
        long long entries = 0;
        long long skipped = 0;  // folders that could not be opened
    };

    explicit FolderWalk(const std::atomic<bool> &stop);
    ~FolderWalk();
    FolderWalk(const FolderWalk &) = delete;
    FolderWalk &operator=(const FolderWalk &) = delete;

    // Walks `root` (a folder; a trailing "/" is added when missing). Returns false when the stop
    // flag ended it or the root cannot be read.
    bool run(const std::string &root, Sink &sink);
    const Counts &counts() const { return counts_; }

    // How many folders of the current branch stay open at most; the others are opened again
    // from their child when the walk comes back to them.
    static constexpr std::size_t OpenFolders = 64;

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // One folder of the current branch: the subfolders still to walk, and what finds it again.
    struct Folder {
        int fd = -1;  // -1 while closed to spare descriptors
        ino_t inode = 0;
        std::size_t pathLength = 0;
        std::string arena;  // the names below index into it
        std::vector<Entry> subfolders;
        std::size_t next = 0;
    };

    // Reads the open folder `folder.fd` at `path`: reports it and its matches, keeps its subfolders.
    bool read(Folder &folder, const std::string &path, Sink &sink);
    // Comes back from the innermost folder to its parent, opening the parent again if needed.
    void leave(std::vector<Folder> &branch, std::string &path);

    const std::atomic<bool> &stop_;
    unsigned long long device_ = 0;
    Counts counts_;
    char *buffer_;
};

}  // namespace korvel
