#include "framework/skin/skin_text.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace korvel {

namespace {

constexpr int PixelSize = 11;

void giveSkinFont(QLabel *label)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(PixelSize);
    label->setFont(f);
}

// Gives a label its font on the turn of the event loop after its window first shows, then goes.
class FontAfterFirstShow : public QObject {
public:
    explicit FontAfterFirstShow(QLabel *label) : QObject(label), label_(label) { label->window()->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, label_, [label = label_] { giveSkinFont(label); });
            deleteLater();
        }
        return false;
    }

private:
    QLabel *label_;
};

}  // namespace

QLabel *makeSkinText(QWidget *parent, const char *objectName, const QPoint &pixels, const QString &initial,
                     const QColor &colour, SkinTextFont font)
{
    auto *label = new QLabel(initial, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    if (font == SkinTextFont::Now || label->window()->isVisible())
        giveSkinFont(label);
    else
        new FontAfterFirstShow(label);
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
