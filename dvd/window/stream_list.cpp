/*
 * A white-on-black list whose rows each carry a number, which chosen() reports when a row is
 * clicked. setEntries() refills it; with nothing to list it shows one row of the empty text and is
 * disabled, while clearEntries() leaves no rows at all. placeClipped() keeps the list within the
 * visible part of its parent.
 */
#include "dvd/window/stream_list.h"

namespace korvel {

namespace {

constexpr int ValueRole = Qt::UserRole;

}  // namespace

StreamList::StreamList(const QString &objectName, const QString &emptyText, int rowHeightPx, QWidget *parent)
    : QListWidget(parent), emptyText_(emptyText), rowHeight_(rowHeightPx)
{
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // The font follows the row height but never goes below 8 pixels: a row of 18 gives 15, a row
    // of 9 gives 8.
    f.setPixelSize(qMax(8, rowHeight_ - 3));
    setFont(f);
    QPalette pal = palette();
    // The disabled group is set too, so the empty text of a disabled list stays white on black
    // instead of the style's grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::black);
        pal.setColor(group, QPalette::Window, Qt::black);
        pal.setColor(group, QPalette::Text, Qt::white);
        pal.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(pal);
    setAutoFillBackground(true);
    hide();
    // A click chooses; a disabled list gets no clicks, and its empty text carries no number.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QVariant value = item->data(ValueRole);
        if (isEnabled() && value.isValid())
            emit chosen(value.toInt());
    });
}

void StreamList::addRow(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setSizeHint(QSize(0, rowHeight_));
}

void StreamList::setEntries(const QStringList &texts, const QList<int> &values)
{
    clear();
    // Texts and values pair up by position and the surplus of the longer list is dropped: five
    // texts with three values give three rows.
    const qsizetype n = qMin(texts.size(), values.size());
    for (qsizetype i = 0; i < n; ++i) {
        addRow(texts[i]);
        item(int(i))->setData(ValueRole, values[i]);
    }
    hasEntries_ = n > 0;
    if (!hasEntries_)
        addRow(emptyText_);
    setEnabled(hasEntries_);
}

// Unlike setEntries() with empty lists, this adds no empty text and leaves the enabled state as it
// was.
void StreamList::clearEntries()
{
    clear();
    hasEntries_ = false;
}

QStringList StreamList::texts() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void StreamList::placeClipped(const QRect &pixels)
{
    const QWidget *p = parentWidget();
    if (!p) {
        setGeometry(pixels);
        return;
    }
    // The parent may be larger than the window (a skin taller than a collapsed window): cut to both.
    QRect bounds = p->rect();
    // Expresses the window's area in the parent's coordinates. With a parent 300 high in a window
    // 120 high, both starting at 0, a list at y = 100 and 80 high is cut to 20.
    if (const QWidget *top = p->window(); top && top != p)
        bounds &= QRect(p->mapFrom(top, QPoint(0, 0)), top->size());
    setGeometry(pixels.intersected(bounds));
}

}  // namespace korvel
