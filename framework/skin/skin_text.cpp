#include "framework/skin/skin_text.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr int PixelSize = 11;

}  // namespace

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour)
{
    auto *label = new QLabel(initial, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(PixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    // Sized without measuring: the first text measured loads the fonts, which would hold the
    // window off the screen; a box as wide as one em a character holds any of these texts, and
    // the text keeps its place when a later change sizes the label to it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(QRect(pixels, QSize(PixelSize * std::max<int>(1, initial.size()), PixelSize * 3 / 2 + 2)));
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
