#pragma once
// A contact sheet: captioned pictures laid out in rows on a neutral ground.
#include <QImage>
#include <QString>
#include <vector>

namespace korvel::forge {

class ContactSheet {
public:
    ContactSheet(QString title, int width);

    // Starts a new row of pictures.
    void newRow();
    void add(const QString &caption, const QImage &image);
    bool save(const QString &path) const;

private:
    struct Item {
        QString caption;
        QImage image;
        int row;
    };
    QString title_;
    int width_;
    int row_ = 0;
    std::vector<Item> items_;
};

// The picture over a checkerboard wherever its mask has the key colour (mask at 1x, picture at
// 1x or any whole multiple), so the window's shape shows.
QImage cutOverCheckerboard(const QImage &picture, const QImage &mask);

// A 1x picture with every pixel doubled, to inspect it next to its 2x drawing.
QImage pixelsDoubled(const QImage &picture);

}  // namespace korvel::forge
