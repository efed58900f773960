#include "framework/skin/skin_text.h"

#include "framework/skin/first_picture.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr int PixelSize = 11;
// The words of a text still waiting for its window to show.
constexpr char PendingWords[] = "korvelSkinTextPending";

void dress(QLabel *label, const QString &words, const QColor &colour)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(PixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setText(words);
}

}  // namespace

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour, SkinTextTiming timing)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    // Sized without measuring: the first text measured loads the fonts, which would hold the
    // window off the screen; a box as wide as one em a character holds any of these texts, and
    // the text keeps its place when a later change sizes the label to it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(QRect(pixels, QSize(PixelSize * std::max<int>(1, initial.size()), PixelSize * 3 / 2 + 2)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (timing == SkinTextTiming::Now || label->window()->isVisible()) {
        dress(label, initial, colour);
    } else {
        label->setProperty(PendingWords, initial);
        afterFirstPicture(label, label, [label, colour] {
            const QString words = label->property(PendingWords).toString();
            label->setProperty(PendingWords, QVariant());
            dress(label, words, colour);
        });
    }
    return label;
}

void setSkinText(QLabel *label, const QString &text)
{
    if (!label)
        return;
    if (label->property(PendingWords).isValid()) {
        label->setProperty(PendingWords, text);
        return;
    }
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

QString skinText(const QLabel *label)
{
    const QVariant pending = label->property(PendingWords);
    return pending.isValid() ? pending.toString() : label->text();
}

}  // namespace korvel
