#include "player/capture/capture_save.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

namespace korvel {

QString askSavePathWithDialog(QWidget *parent)
{
    // Parented to the wall and on top like it: a modal dialog hidden behind a topmost wall would
    // leave the user facing a wall that no longer answers.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("保存图形"), QStringLiteral("picture.bmp"),
                                                   QStringLiteral("保存图形格式 (*.bmp)"));
    dialog->setObjectName(QStringLiteral("Com"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("bmp"));
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->selectFile(QStringLiteral("picture.bmp"));
    const int result = dialog->exec();
    // The wall, and the dialog with it, may have gone meanwhile.
    if (!dialog)
        return {};
    const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return path;
}

bool writeBitmapFile(const QString &path, const QImage &image)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // 24 bits a pixel, as bitmap readers everywhere expect.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace korvel
