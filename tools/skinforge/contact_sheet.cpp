/*
 * Collects captioned pictures in memory and draws them on one sheet; nothing is laid out until
 * save(). add() stamps each picture with the current row number, newRow() only raises that number,
 * and save() turns a changed number into a line break. The two free functions prepare pictures for
 * inspection and share no state with the sheet.
 */
#include "tools/skinforge/contact_sheet.h"

#include <QPainter>

#include "tools/skinforge/captions.h"

namespace korvel::forge {

namespace {
constexpr int Margin = 16;
constexpr int CaptionHeight = 20;
constexpr int TitleHeight = 40;
}  // namespace

ContactSheet::ContactSheet(QString title, int width) : title_(std::move(title)), width_(width) {}

void ContactSheet::newRow()
{
    ++row_;
}

void ContactSheet::add(const QString &caption, const QImage &image)
{
    items_.push_back({caption, image, row_});
}

bool ContactSheet::save(const QString &path) const
{
    // Lay out first: items flow left to right and wrap; newRow() forces a break.
    struct Placed {
        const Item *item;
        QPoint at;
    };
    std::vector<Placed> placed;
    // Starting from the first item's own row keeps a newRow() before the first add() from leaving
    // a gap.
    int x = Margin, y = TitleHeight, rowHeight = 0, row = items_.empty() ? 0 : items_.front().row;
    for (const Item &item : items_) {
        const int w = item.image.width();
        const int h = item.image.height() + CaptionHeight;
        // A picture at the left margin does not wrap for its width. On a sheet 400 wide, two
        // pictures of 200 would sit at x 16 and 232; 232 + 200 passes 384, so the second wraps.
        if (item.row != row || (x > Margin && x + w > width_ - Margin)) {
            x = Margin;
            y += rowHeight + Margin;
            rowHeight = 0;
            row = item.row;
        }
        placed.push_back({&item, QPoint(x, y)});
        x += w + Margin;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight + Margin;
    QImage sheet(width_, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x4a, 0x4e, 0x55));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(captionFont(20, true));
    p.setPen(QColor(0xf0, 0xf3, 0xf7));
    p.drawText(QRect(Margin, 0, width_ - 2 * Margin, TitleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);
    p.setFont(captionFont(12));
    for (const Placed &pl : placed) {
        p.setPen(QColor(0xd8, 0xdc, 0xe2));
        p.drawText(QRect(pl.at.x(), pl.at.y(), std::max(pl.item->image.width(), 300), CaptionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, pl.item->caption);
        p.drawImage(pl.at + QPoint(0, CaptionHeight), pl.item->image);
    }
    p.end();
    return sheet.save(path);
}

QImage cutOverCheckerboard(const QImage &picture, const QImage &mask)
{
    // Whole-number division: the picture must be at least as wide as the mask, because the lookup
    // below divides by the scale.
    const int scale = picture.width() / mask.width();
    QImage out(picture.size(), QImage::Format_RGB32);
    const QRgb key = mask.pixel(0, 0);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Columns beyond the scaled mask reuse its last one: a 427-wide picture over a
            // 426-wide mask has scale 1, and x = 426 reads column 425.
            const int mx = std::min(x / scale, mask.width() - 1);
            const int my = std::min(y / scale, mask.height() - 1);
            if (mask.pixel(mx, my) != key) {
                out.setPixel(x, y, picture.pixel(x, y));
            } else {
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                out.setPixel(x, y, light ? qRgb(0xd0, 0xd0, 0xd0) : qRgb(0xa0, 0xa0, 0xa0));
            }
        }
    }
    return out;
}

QImage pixelsDoubled(const QImage &picture)
{
    return picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace korvel::forge
