#pragma once
// The play-list window's wildcard data: the media patterns its file box and add-file dialog
// show, and the media types its search offers with the pattern each one searches for.
#include <QStringList>

namespace korvel::playlist_patterns {

// The file box's pattern list, as one text ("*.vob;*.gif;…").
inline constexpr char MediaPatterns[] =
    "*.vob;*.gif;*.dat;*.mp3;*.m3u;*.mpeg;*.mpg;*.mpe;*.mpv;*.m1v;*.mp2;*.mpv2;*.mp2v;*.mpa;*.avi;*.wav;"
    "*.mid;*.midi;*.rmi;*.aif;*.aifc;*.aiff;*.au;*.snd;*.mov;*.qt;*.ivf;*.asf;*.asx;*.lsf;*.lsx;*.ra;*.rm;"
    "*.ram;*.rmm;*.wm;*.wmx;*.wmp;*.wma;*.wax;*.wmv;*.wvx";

inline QStringList mediaPatternList()
{
    return QString::fromLatin1(MediaPatterns).split(QLatin1Char(';'));
}

struct SearchType {
    const char *text;  // UTF-8, as the type box lists it
    const char *pattern;
};

// Combo1's entries in their order; position n (1 … 18) is SearchTypes[n - 1].
inline constexpr SearchType SearchTypes[] = {
    {"Microsoft Waveform 音频文件 (*.WAV)", "*.wav"},
    {"MIDI 音频文件 (*.MID)", "*.mid"},
    {"MIDI 音频文件(*.RMI)", "*.rmi"},
    {"MPEG-1 Audio Layer-2 文件 (*.MP2)", "*.mp2"},
    {"MPEG-1 Audio Layer-3 文件 (*.MP3)", "*.mp3"},
    {"MPEG-1 视频文件 (*.M1V)", "*.m1v"},
    {"MPEG-1/2 文件 (*.MPEG)", "*.mpeg"},
    {"MPEG-1/2 文件 (*.MPG)", "*.mpg"},
    {"MPEG-2 视频文件 (*.M2V)", "*.m2v"},
    {"MPEG-4 视频文件 (*.AVI)", "*.avi"},
    {"QuickTime 影片文件 (*.MOV)", "*.mov"},
    {"QuickTime 影片文件 (*.QT)", "*.qt"},
    {"Windows 的视频文件 (*.AVI)", "*.avi"},
    {"Windows 媒体文件 (*.ASF)", "*.asf"},
    {"Windows 媒体文件 (*.WM)", "*.wm"},
    {"Windows 媒体文件 (*.WMA)", "*.wma"},
    {"Windows 媒体文件 (*.WMV)", "*.wmv"},
    {"视频 CD 文件 (*.DAT)", "*.dat"},
};

}  // namespace korvel::playlist_patterns
