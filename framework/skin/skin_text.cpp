#include "framework/skin/skin_text.h"

namespace korvel {

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour)
{
    auto *label = new QLabel(initial, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->move(pixels);
    label->adjustSize();
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setSkinText(QLabel *label, const QString &text)
{
    if (!label || label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

}  // namespace korvel
