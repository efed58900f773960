#pragma once
// What the DVD navigator plays: a drive, a VIDEO_TS folder (or the folder holding it) or a disc
// image, told apart by what the path is on disk, and whether a video DVD is there to play.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace korvel {

class DvdSource {
public:
    enum class Kind { None, Missing, Drive, Folder, Image };

    DvdSource() = default;
    static DvdSource fromPath(const QString &path);
    // The first optical drive libcdio knows, else the first /dev/sr0 … /dev/sr3 that exists;
    // "" when the machine has none.
    static QString firstDrive();

    Kind kind() const { return kind_; }
    // The path given to the engine: the device, the folder holding VIDEO_TS, or the image.
    QString path() const { return path_; }
    // A video DVD: a folder with VIDEO_TS/VIDEO_TS.IFO, or an image or drive whose ISO 9660
    // file system holds it. An audio CD, a data disc, an empty tray or a device that cannot be
    // read is none.
    bool hasDisc() const;
    // The disc's title table (VIDEO_TS.IFO): the number of camera angles of each title, in title
    // order. Empty when the table cannot be read.
    QList<int> titleAngles() const;
    // Reads the angle counts out of a VIDEO_TS.IFO's contents; empty when it is not one.
    static QList<int> anglesOfVideoManager(const QByteArray &ifo);
    // libvlc's address for the DVD access with menus ("dvd:///dev/sr0").
    QString mrl() const;
    // Opens the tray of a drive; false for anything else.
    bool eject() const;

private:
    DvdSource(Kind kind, QString path) : kind_(kind), path_(std::move(path)) {}

    Kind kind_ = Kind::None;
    QString path_;
};

}  // namespace korvel
