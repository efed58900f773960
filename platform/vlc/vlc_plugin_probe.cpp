/*
 * Finds out whether a libvlc plugin is usable by loading its file with dlopen. The folder list
 * sets the search order, each folder is searched with its subfolders, and the first file that
 * loads ends the search.
 */
#include "platform/vlc/vlc_plugin_probe.h"

#include "platform/vlc/vlc_functions.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace korvel {

QStringList vlcPluginFolders()
{
    QStringList folders;
    const QString extra = qEnvironmentVariable("VLC_PLUGIN_PATH");
    // Skipping empty parts turns "/a::/b" into two folders, and an unset variable adds none.
    for (const QString &f : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << f;
    // dladdr maps the address of libvlc_new back to its library file: /usr/lib/libvlc.so.5 gives
    // /usr/lib/vlc/plugins.
    Dl_info info{};
    // libvlc's plugins lie beside the libvlc that was opened.
    if (vlcOpened() && dladdr(reinterpret_cast<void *>(vlc().libvlc_new), &info) != 0 && info.dli_fname)
        folders << QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/vlc/plugins");
    return folders;
}

bool vlcPluginLoadable(const QString &name, const QStringList &folders)
{
    const QString file = QStringLiteral("lib") + name + QStringLiteral("_plugin.so");
    for (const QString &folder : folders) {
        QDirIterator it(folder, {file}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Loaded and dropped again; libvlc loads it for real when a disc opens.
            void *handle = dlopen(QFile::encodeName(it.next()).constData(), RTLD_LAZY | RTLD_LOCAL);
            // A file that fails to load does not end the search; another copy may still load.
            if (handle) {
                dlclose(handle);
                return true;
            }
        }
    }
    return false;
}

bool vlcDvdPluginAvailable()
{
    // The first call fixes the answer for the run, including whether vlcOpened() held at that
    // moment.
    static const bool available = vlcPluginLoadable(QStringLiteral("dvdnav"), vlcPluginFolders());
    return available;
}

}  // namespace korvel
