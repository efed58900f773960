/*
 * Makes and updates the small text labels of the display. The parent owns each label, and one made
 * on an already visible parent stays hidden until shown.
 */
#include "dvd/window/display_text.h"

#include "dvd/dvd_layout.h"

namespace korvel {

QLabel *makeDisplayText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial)
{
    auto *label = new QLabel(initial, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(dvd_layout::DisplayText));
    label->setPalette(pal);
    label->move(pixels);
    label->adjustSize();
    // The zones and buttons under a text stay live.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setDisplayText(QLabel *label, const QString &text)
{
    // Unchanged text skips the resize and repaint.
    if (!label || label->text() == text)
        return;
    label->setText(text);
    // The label is placed by hand, so longer text would be cut off without this.
    label->adjustSize();
}

}  // namespace korvel
