#pragma once
// Every picture skinforge draws goes through one ForgeOutput: it renders the picture at 1x and at
// 2x (drawn at 2x, not scaled up), keeps both for the preview and writes them under the output
// folder. Masks are pixel-exact and exist at 1x only.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace korvel::forge {

// Paints in 1x pixel coordinates; the painter is already scaled for the 2x picture.
using PaintFn = std::function<void(QPainter &)>;

struct Picture {
    QString name;  // relative to the skins folder, e.g. "panel1/normal.png"
    QImage normal;
    QImage doubled;  // null for masks
    bool isMask = false;
};

class ForgeOutput {
public:
    // An empty folder keeps the pictures in memory only (for the preview).
    explicit ForgeOutput(QString folder);

    void picture(const QString &name, QSize size, const PaintFn &paint, QColor fill = Qt::transparent);
    // A part of a picture made earlier, cut at 1x and 2x (`rect` in 1x pixels).
    void crop(const QString &name, const QString &from, const QRect &rect);
    void mask(const QString &name, const QImage &mask);

    const Picture *find(const QString &name) const;
    const std::vector<Picture> &pictures() const { return pictures_; }
    bool ok() const { return ok_; }

    static QImage render(QSize size, int scale, const PaintFn &paint, QColor fill);
    static QString doubledName(const QString &name);

private:
    void store(Picture picture);
    bool save(const QString &name, const QImage &image);

    QString folder_;
    std::vector<Picture> pictures_;
    bool ok_ = true;
};

}  // namespace korvel::forge
