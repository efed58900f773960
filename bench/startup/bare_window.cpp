// The baseline of the start-up benchmark: a bare frameless 573 x 96 Qt window, started the
// same way as orlena.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w.resize(573, 96);
    w.show();
    return QApplication::exec();
}
