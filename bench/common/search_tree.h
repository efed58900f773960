#pragma once
// The tree the search benchmarks walk, and `find` run over it as the rate a search must beat.
// Both benchmarks take the same command line: [scratch-folder] [rounds].
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace korvel::bench {

// 50 artist folders of 99 album folders each: 5 000 folders, as a music drive holds them.
constexpr int TopFolders = 50;
constexpr int SubFolders = 99;
constexpr int TreeFolders = TopFolders * (1 + SubFolders);

// Gives the suffix (".mp3", ".MP3", ".ogg" …) of a folder's file number `file`.
using SuffixOf = const char *(*)(int file);

// Fills every folder of the tree under `root` with `filesPerFolder` empty files (only names
// matter to a search), named apart across the tree. Returns how many match *.mp3.
long long makeTree(const std::string &root, int filesPerFolder, SuffixOf suffix);

struct SearchRun {
    double seconds = 0;
    long long matches = 0;
};

// `find <root> -iname '*.mp3'`: its time and the number of paths it printed.
SearchRun runFind(const std::string &root);

double median(std::vector<double> values);

// argv[2] as the number of rounds (at least one), `fallback` when absent.
int roundsArg(int argc, char **argv, int fallback);

// A folder named after `pattern` (ending in XXXXXX) under argv[1], or under the system's
// temporary folder when absent; removed with its tree when released. Null, said on stderr,
// when it cannot be made.
std::unique_ptr<QTemporaryDir> scratchFolder(int argc, char **argv, const QString &pattern);

}  // namespace korvel::bench
