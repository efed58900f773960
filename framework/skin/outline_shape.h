#pragma once
// The outline drawn around a label button as its hover feedback; never takes the mouse.
#include <QColor>
#include <QWidget>

namespace korvel {

class OutlineShape : public QWidget {
    Q_OBJECT
public:
    explicit OutlineShape(QWidget *parent, const QRect &geometry, const QColor &border = Qt::white,
                          bool rounded = true);

    QColor borderColor() const { return border_; }
    void setBorderColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor border_;
    bool rounded_;
};

}  // namespace korvel
