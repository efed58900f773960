#pragma once
// The panel's animation box: one cell of the spinning-disc strip.
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace korvel {

class AnimationBox : public QWidget {
    Q_OBJECT
public:
    AnimationBox(QWidget *parent, const QImage &strip);

    void showCell(int index);
    int cell() const { return cell_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPixmap> cells_;
    int cell_ = -1;
};

}  // namespace korvel
