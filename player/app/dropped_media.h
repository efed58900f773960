#pragma once
// What a drop of files and folders adds to the play list: each file as it was dropped (the player
// decides whether it opens), each folder as the media files below it (a folder's own files
// before those of its subfolders, each in name order; hidden folders and links not entered).
// A slow disk walk: run it off the UI thread.
#include <QStringList>

namespace korvel {

// The patterns a folder's files are matched against ("*.mp3" …), case-insensitively.
QStringList droppedFolderPatterns();
QStringList expandDroppedPaths(const QStringList &paths, const QStringList &patterns);

}  // namespace korvel
