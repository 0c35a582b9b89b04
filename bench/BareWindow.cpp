// The yardsticks of bench/startup: a bare Qt Widgets window, shown as soon as the application
// exists. With --caption it carries one label with a Chinese caption, which is what it takes for
// the fonts of the system to be loaded before the window is shown. With --same-texts it carries
// the controls of the program's window with their captions, places and font (Tahoma, 11 pixels),
// in the toolkit's own look: no style sheet, no icon, no settings file, no handlers. That is what
// any window with these texts costs before it is shown.
#include <QApplication>
#include <QByteArrayView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace
{
void AddButton(QWidget *parent, const QString &text, const QRect &rect)
{
    (new QPushButton(text, parent))->setGeometry(rect);
}

void AddEdit(QWidget *parent, const QString &text, const QString &caption, const QRect &rect, int labelWidth)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setGeometry(rect);
    auto *label = new QLabel(caption, parent);
    label->setGeometry(rect.left(), rect.top() - 16, labelWidth, 13);
}

void AddSameTexts(QWidget &window)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("Tallimar"));
    window.resize(702, 314);
    AddButton(&window, QStringLiteral("著作权人查询"), { 265, 22, 91, 22 });
    AddEdit(&window, {}, QStringLiteral("著作权人："), { 8, 23, 255, 21 }, 60);
    auto *group = new QGroupBox(QStringLiteral("登记号配置"), &window);
    group->setGeometry(8, 50, 353, 231);
    AddEdit(group, QStringLiteral("2013SR0"), QStringLiteral("固定值："), { 41, 72, 121, 21 }, 48);
    AddEdit(group, QStringLiteral("60569"), QStringLiteral("结束值："), { 201, 120, 121, 21 }, 48);
    AddEdit(group, QStringLiteral("60565"), QStringLiteral("开始值："), { 201, 72, 121, 21 }, 48);
    AddButton(group, QStringLiteral("登记号查询"), { 232, 179, 90, 25 });
    AddButton(group, QStringLiteral("打开配置文件"), { 3, 179, 98, 25 });
    auto *statusBar = new QStatusBar(&window);
    statusBar->setFont(QApplication::font(statusBar));
    statusBar->setSizeGripEnabled(true);
    statusBar->addWidget(new QLabel(statusBar), 1);
    statusBar->setGeometry(0, 295, 702, 19);
    (new QListWidget(&window))->setGeometry(367, 0, 335, 295);
    AddButton(&window, QStringLiteral("清空"), { 376, 268, 75, 25 });
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    const QByteArrayView option = argc > 1 ? QByteArrayView(argv[1]) : QByteArrayView();
    if (option == "--caption")
        new QLabel(QStringLiteral("著作权人查询"), &window);
    else if (option == "--same-texts")
        AddSameTexts(window);
    window.show();
    return QApplication::exec();
}
