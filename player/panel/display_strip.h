#pragma once
// The panel's display strip: a black strip that shows the title text from a left edge in twips.
#include <QPixmap>
#include <QWidget>

namespace korvel {

class DisplayStrip : public QWidget {
    Q_OBJECT
public:
    DisplayStrip(QWidget *parent, const QColor &textColour);

    void setText(const QString &text);
    QString text() const { return text_; }
    // Left edge (and top, once it scrolls) of the text in twips of the strip.
    void setTextLeft(double twips, double topTwips = -1);
    double textLeft() const { return leftTwips_; }
    double textWidthTwips() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor textColour_;
    QString text_;
    QPixmap line_;  // the text drawn once
    int textWidthPx_ = 0;
    double leftTwips_ = 0;
    double topTwips_ = -1;  // -1: centred
};

}  // namespace korvel
