#pragma once
// Whether libvlc has a given plugin. libvlc 3 lists only audio and video filters through its API,
// so we look for the plugin file where libvlc looks (VLC_PLUGIN_PATH, then the "vlc/plugins"
// folder beside libvlc itself) and check that it loads, which also proves its own libraries
// (libdvdnav for the DVD access) are installed.
#include <QString>
#include <QStringList>

namespace korvel {

QStringList vlcPluginFolders();
// `name` as VLC names the module ("dvdnav" for libdvdnav_plugin.so).
bool vlcPluginLoadable(const QString &name, const QStringList &folders);
// The same against vlcPluginFolders(), answered once per run.
bool vlcDvdPluginAvailable();

}  // namespace korvel
