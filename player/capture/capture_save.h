#pragma once
// Saving a cell: the save dialog, and the bitmap written whole or not at all.
#include <QImage>
#include <QString>

class QWidget;

namespace korvel {

// "保存图形", proposing "picture.bmp"; the chosen path, or "" when cancelled or when `parent`
// went while the dialog was open.
QString askSavePathWithDialog(QWidget *parent);
// A 24-bit Windows bitmap of `image` at `path`; false (and nothing left at `path`) on failure.
bool writeBitmapFile(const QString &path, const QImage &image);

}  // namespace korvel
