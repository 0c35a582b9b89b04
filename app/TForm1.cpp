#include "app/TForm1.h"

#include "app/boxes/ErrorHandler.h"
#include "app/LabeledEdit.h"
#include "app/ListBox.h"
#include "app/ProgramIcon.h"
#include "app/PushButton.h"
#include "app/ShellOpen.h"
#include "app/StatusBar.h"
#include "app/WindowAccessibility.h"
#include "app/WindowPlacement.h"
#include "queries/HolderQuery.h"
#include "queries/RangeQuery.h"
#include "queries/RangeSettings.h"
#include "register/RegisterAddress.h"
#include "register/proxy/SystemProxy.h"
#include "store/ConfigIni.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace
{
constexpr QSize ClientSize(702, 314);
constexpr int StatusBarHeight = 19;
constexpr int ListBoxWidth = 335;
constexpr QSize WideLabel(60, 13);
constexpr QSize NarrowLabel(48, 13);
constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Tahoma, 11 pixels (8 points at 96 dots per inch); where it is missing the nearest sans-serif
// face stands in, and the font fallback finds a face for the Chinese captions.
QFont WindowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

PushButton *MakeButton(QWidget *parent, const char *name, const QString &text, const QRect &rect)
{
    auto *button = new PushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    return button;
}

LabeledEdit *MakeEdit(
    QWidget *parent, const char *name, const QString &text, const QString &caption, const QRect &rect, QSize labelSize)
{
    auto *edit = new LabeledEdit(caption, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setText(text);
    edit->place(rect, labelSize);
    return edit;
}
// The register client's built-in settings, its requests through the window's proxy.
HttpClientSettings ClientSettingsThrough(const ProxyChoice &proxy)
{
    HttpClientSettings settings = HttpClientSettings::Defaults();
    settings.proxy = proxy;
    return settings;
}

} // namespace

TForm1Options TForm1Options::Defaults()
{
    TForm1Options options;
    options.serviceBase = ServiceBase();
    options.configPath = ConfigPath();
    options.codePage = AnsiCodePage();
    options.pauseAfterPage = [] { QThread::msleep(1000); };
    options.proxy = SystemProxyChoice();
    return options;
}

TForm1::TForm1(TForm1Options options, QWidget *parent)
    : QWidget(parent, WindowFlags)
    , IdHTTP1(ClientSettingsThrough(options.proxy))
    , m_options(std::move(options))
{
    InstallWindowAccessibility();
    if (!m_options.openFile)
        m_options.openFile = [this](const QUrl &file) { ShellOpen(*this, file.toLocalFile()); };
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tallimar"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_StyledBackground);
    setFont(WindowFont());
    resize(ClientSize);
    CreateControls();
    UseWindowFontInControls();
    SetTabOrder();
    ConnectHandlers();
    AlignEdges();
    for (LabeledEdit *edit : { LabeledEdit1, edtc, edte, edtb })
        m_heldInput.holdText(*edit);
    connect(&m_heldInput, &HeldInput::holdingChanged, this, [this] { AnnounceBusyChange(*this); });
    // The frame is not known before the window is first shown: the client size stands for it.
    move(DesktopCentredPosition(screen()->virtualGeometry(), size()));
    // The first control of the tab order takes the focus when the window first becomes active.
    Button2->setFocus();
    RunHandler([this] { FormCreate(); });
}

void TForm1::CreateControls()
{
    Button2 = MakeButton(this, "Button2", QStringLiteral("著作权人查询"), { 265, 22, 91, 22 });
    LabeledEdit1 = MakeEdit(this, "LabeledEdit1", {}, QStringLiteral("著作权人："), { 8, 23, 255, 21 }, WideLabel);
    CreateRangeControls();
    CreateStatusBar();
    ListBox1 = new ListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("查询结果"));
    Button4 = MakeButton(this, "Button4", QStringLiteral("清空"), { 376, 268, 75, 25 });
    // Button4 lies inside the list's lower-left corner and covers the rows behind it.
    Button4->raise();
}

void TForm1::CreateRangeControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("登记号配置"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 50, 353, 231);
    edtc = MakeEdit(
        GroupBox1, "edtc", QStringLiteral("2013SR0"), QStringLiteral("固定值："), { 41, 72, 121, 21 }, NarrowLabel);
    edtc->editLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edte = MakeEdit(
        GroupBox1, "edte", QStringLiteral("60569"), QStringLiteral("结束值："), { 201, 120, 121, 21 }, NarrowLabel);
    edtb = MakeEdit(
        GroupBox1, "edtb", QStringLiteral("60565"), QStringLiteral("开始值："), { 201, 72, 121, 21 }, NarrowLabel);
    Button1 = MakeButton(GroupBox1, "Button1", QStringLiteral("登记号查询"), { 232, 179, 90, 25 });
    Button3 = MakeButton(GroupBox1, "Button3", QStringLiteral("打开配置文件"), { 3, 179, 98, 25 });
}

void TForm1::CreateStatusBar()
{
    StatusBar1 = new StatusBar(this);
}

// A control that the style sheet styles (the group box, the edits) hands the controls inside it
// the application's font rather than the one it inherited, so every control but the status bar
// carries the window's font itself.
void TForm1::UseWindowFontInControls()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control != StatusBar1 && !StatusBar1->isAncestorOf(control))
            control->setFont(font());
    }
}

void TForm1::SetTabOrder()
{
    // The end value comes before the start value.
    QWidget *const order[] = { Button2, LabeledEdit1, edtc, edte, edtb, Button1, Button3, ListBox1, Button4 };
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers()
{
    const auto onClick = [this](PushButton *button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { RunClickHandler(handler); });
    };
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button2, &TForm1::Button2Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
}

// A handler holds the window until it has ended, its boxes included: a click that comes meanwhile
// by a way other than the window system's input (a queued call, a timer, a screen reader's press)
// waits its turn with that input and the close requests, as the desktop queues input for a busy
// window.
void TForm1::RunClickHandler(void (TForm1::*handler)())
{
    if (m_heldInput.isHolding()) {
        m_heldInput.postpone([this, handler] { RunClickHandler(handler); });
        return;
    }
    m_heldInput.runHandler([this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

void TForm1::AlignEdges()
{
    const int aboveStatusBar = std::max(0, height() - StatusBarHeight);
    StatusBar1->setGeometry(0, aboveStatusBar, width(), StatusBarHeight);
    ListBox1->setGeometry(width() - ListBoxWidth, 0, ListBoxWidth, aboveStatusBar);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AlignEdges();
}

void TForm1::Button1Click()
{
    RunRangeQuery(*this, NoLst, Services());
}

void TForm1::FormCreate()
{
    NoLst = QStringList();
}

void TForm1::FormClose()
{
    NoLst.clear();
}

void TForm1::Button2Click()
{
    RunHolderQuery(*this, Services());
}

void TForm1::FormShow()
{
    LoadRangeFields(*this, m_options.configPath, m_options.codePage);
}

void TForm1::Button3Click()
{
    // A folder of that name, or a link whose target is gone, is not the settings file.
    const QFileInfo file(m_options.configPath);
    if (file.exists() && !file.isDir())
        m_options.openFile(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void TForm1::Button4Click()
{
    ListBox1->clear();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring the minimised window brings a spontaneous show event; only showing it loads the
    // range fields.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A close requested while a handler holds the window closes it in its turn.
    if (m_heldInput.postponeClose()) {
        event->ignore();
        return;
    }
    RunHandler([this] { FormClose(); });
    event->accept();
}

QueryServices TForm1::Services()
{
    PageFetcher &pages = m_options.pages ? *m_options.pages : IdHTTP1;
    return m_waits.services(
        { pages, m_options.serviceBase, m_options.configPath, m_options.codePage, m_options.pauseAfterPage });
}

LabeledEdit *TForm1::Edit(Field field) const
{
    switch (field) {
    case Field::Edtc:
        return edtc;
    case Field::Edtb:
        return edtb;
    case Field::Edte:
        return edte;
    case Field::LabeledEdit1:
        return LabeledEdit1;
    }
    Q_UNREACHABLE();
    return nullptr;
}

QString TForm1::FieldText(Field field) const
{
    return Edit(field)->text();
}

void TForm1::SetFieldText(Field field, const QString &text)
{
    Edit(field)->setText(text);
}

void TForm1::SetButton1Enabled(bool enabled)
{
    if (!enabled && focusWidget() == Button1) {
        // The toolkit would hand the focus of a disabled button on to the next control, Button3,
        // and Enter or Space after the query would open the settings file. The window holds the
        // focus meanwhile (it takes no keys) and gives it back with the button.
        m_button1KeepsFocus = true;
        m_heldInput.moveFocus(*this);
    }
    Button1->setEnabled(enabled);
    const QWidget *focus = m_heldInput.focusWidget();
    if (enabled && std::exchange(m_button1KeepsFocus, false) && (!focus || focus == this))
        m_heldInput.moveFocus(*Button1);
}

void TForm1::SetStatusText(const QString &text)
{
    StatusBar1->setText(text);
}

// repaint() paints before it returns and, unlike processing events, takes no input.
void TForm1::RepaintStatusBar()
{
    StatusBar1->repaint();
}

void TForm1::AppendListLine(const QString &line)
{
    ListBox1->addItem(line);
}

void TForm1::RepaintListBox()
{
    ListBox1->repaintNow();
}

void TForm1::ClearListBox()
{
    ListBox1->clear();
}

void TForm1::ShowMessage(const QString &text)
{
    ShowPlainMessage(text);
}

ExportOwner &TForm1::WindowHandle()
{
    return *this;
}

bool TForm1::AskYesNo(const QString &text, const QString &caption)
{
    return m_saveQuestion.ask(this, text, caption);
}

std::optional<QString> TForm1::ExecuteSaveDialog()
{
    return SaveDialog1.execute(this);
}
