#include "framework/skin/skin_text.h"

#include <QEvent>
#include <QTimer>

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

// Dresses a bare label on the turn of the event loop after its window first shows, then goes.
class DressAfterFirstShow : public QObject {
public:
    DressAfterFirstShow(QLabel *label, const QColor &colour) : QObject(label), label_(label), colour_(colour)
    {
        label->window()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, label_, [label = label_, colour = colour_] {
                const QString words = label->property(PendingWords).toString();
                label->setProperty(PendingWords, QVariant());
                dress(label, words, colour);
            });
            deleteLater();
        }
        return false;
    }

private:
    QLabel *label_;
    QColor colour_;
};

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
        new DressAfterFirstShow(label, colour);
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
