// The yardsticks of bench/startup: a bare Qt Widgets window, shown as soon as the application
// exists; with --caption it carries one label with a Chinese caption, which is what it takes for
// the fonts of the system to be loaded before the window is shown.
#include <QApplication>
#include <QByteArrayView>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    if (argc > 1 && QByteArrayView(argv[1]) == "--caption")
        new QLabel(QStringLiteral("著作权人查询"), &window);
    window.show();
    return QApplication::exec();
}
