/*
 * Paints one picture cell and turns mouse events into hovered and clicked signals; painting uses
 * the shown image alone, never the save buffer.
 */
#include "player/capture/capture_cell.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace korvel {

CaptureCell::CaptureCell(int number, const QSize &bufferSize, QWidget *parent)
    : QWidget(parent), number_(number), buffer_(bufferSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("piccopy1(%1)").arg(number));
    // A QImage made from a size holds undefined pixels until it is filled.
    buffer_.fill(Qt::black);
    // Qt then erases nothing beforehand, so paintEvent() must fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void CaptureCell::grab(const QImage &block)
{
    showBlock(block);
    // The buffer keeps the frame at its top-left corner; what the block leaves is black.
    buffer_.fill(Qt::black);
    QPainter p(&buffer_);
    p.drawImage(0, 0, block);
}

void CaptureCell::showBlock(const QImage &block)
{
    shown_ = block;
    update();
}

void CaptureCell::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    if (!shown_.isNull())
        p.drawImage(0, 0, shown_);
}

void CaptureCell::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT hovered(this);
    event->accept();
}

void CaptureCell::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void CaptureCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the cell and released outside is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        Q_EMIT clicked(this);
}

}  // namespace korvel
