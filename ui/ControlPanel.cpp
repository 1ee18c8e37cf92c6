#include "ui/ControlPanel.h"

#include "ui/ColorSwatch.h"
#include "ui/WindowMetrics.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace curvillon {

namespace {

QPushButton* MakeButton(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAccessibleName(caption);
    return button;
}

Rgb RgbOf(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

QColor QColorOf(Rgb color)
{
    return {color.r, color.g, color.b};
}

// QColorDialog keeps its custom colors in the settings all Qt programs share,
// QtProject's: it reads them when its first dialog is made and writes them
// back when one goes, if any was added. Here they last for the run only, so
// while one of these lives, those settings are out of Qt's reach.
//
// Where they are a file (QtProject.conf), it is looked for in /dev/null,
// where nothing can be read and nothing made, not even by root; Qt takes the
// failed write silently.
//
// On Windows they are the registry's, HKEY_CURRENT_USER\Software\QtProject
// and HKEY_LOCAL_MACHINE's beneath it, whatever format or path is set (Qt
// opens them in the native format, always), and Qt makes the key even to
// read it. So meanwhile this process's HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE stand for HKEY_LOCAL_MACHINE\HARDWARE, opened for
// reading (RegOverridePredefKey): Windows makes that key anew at every start
// from the machine it finds, no program keeps settings there, and no lasting
// key can be made beneath it (it is volatile), so Qt finds nothing and makes
// nothing. That holds for the whole process, so only for the moments Qt
// reads or writes them. (Listed with the other work-arounds in
// ui/platform/README.md.)
class SharedSettingsOutOfReach {
public:
    SharedSettingsOutOfReach();
#ifdef Q_OS_WIN
    ~SharedSettingsOutOfReach();
#else
    ~SharedSettingsOutOfReach() = default;
#endif
    SharedSettingsOutOfReach(const SharedSettingsOutOfReach&) = delete;
    SharedSettingsOutOfReach& operator=(const SharedSettingsOutOfReach&) = delete;

private:
#ifdef Q_OS_WIN
    HKEY hardware_ = nullptr;
#endif
};

#ifdef Q_OS_WIN
SharedSettingsOutOfReach::SharedSettingsOutOfReach()
{
    // Every user may read it; should it not open all the same, Qt reaches
    // its settings as it would without this.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE", 0, KEY_READ, &hardware_) != ERROR_SUCCESS) {
        hardware_ = nullptr;
        return;
    }
    RegOverridePredefKey(HKEY_CURRENT_USER, hardware_);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, hardware_);
}

SharedSettingsOutOfReach::~SharedSettingsOutOfReach()
{
    if (hardware_ == nullptr)
        return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(hardware_);
}
#else
SharedSettingsOutOfReach::SharedSettingsOutOfReach()
{
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
}
#endif

} // namespace

TControl_Panel::TControl_Panel(QWidget* parent)
    : QWidget(parent),
      Button1(MakeButton("Button1", QStringLiteral("Clear"), {13, 7, 66, 26}, this)),
      Button2(MakeButton("Button2", QStringLiteral("Exit"), {98, 7, 65, 26}, this)),
      StaticText1(new QLabel(QStringLiteral("Set Points by Mouse"), this)),
      Button4(MakeButton("Button4", QStringLiteral("Curve Color"), {8, 70, 81, 25}, this)),
      ColorIndicator(new ColorSwatch(this)),
      runColorDialog_([](QColorDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      endProgram_([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Control_Panel"));
    setWindowTitle(QStringLiteral("Control Panel"));
    setFont(WindowFont(10));
    move(6, 77);
    resize(ClientSize({226, 150}));

    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(WindowFont(15));
    StaticText1->move(20, 46);
    StaticText1->adjustSize(); // as wide as its text needs in the font at hand

    ColorIndicator->setObjectName(QStringLiteral("ColorIndicator"));
    ColorIndicator->setGeometry(96, 72, 81, 25);
    ColorIndicator->setAccessibleName(QStringLiteral("Curve color"));

    connect(Button1, &QPushButton::clicked, this, &TControl_Panel::ClearImage);
    connect(Button2, &QPushButton::clicked, this, &TControl_Panel::Finish);
    connect(Button4, &QPushButton::clicked, this, &TControl_Panel::ChangeColor);
}

TControl_Panel::~TControl_Panel()
{
    // The dialog's end is when Qt writes its custom colors.
    const SharedSettingsOutOfReach outOfReach;
    delete colorDialog_;
}

void TControl_Panel::ShowCurveColor(Rgb curveColor)
{
    ColorIndicator->SetColor(QColorOf(curveColor));
}

void TControl_Panel::ClearImage()
{
    emit clearRequested();
}

void TControl_Panel::Finish()
{
    emit finishRequested();
    endProgram_();
}

void TControl_Panel::ChangeColor()
{
    QColorDialog& dialog = ColorDialog1();
    dialog.setCurrentColor(QColorOf(dialogColor_.Opening()));
    if (!runColorDialog_(dialog))
        return;
    emit curveColorChosen(dialogColor_.Confirm(RgbOf(dialog.currentColor())));
}

QColorDialog& TControl_Panel::ColorDialog1()
{
    if (colorDialog_ == nullptr) {
        {
            // The first call has Qt read its custom colors.
            const SharedSettingsOutOfReach outOfReach;
            static_cast<void>(QColorDialog::customColor(0));
        }
        colorDialog_ = new QColorDialog(this);
        colorDialog_->setObjectName(QStringLiteral("ColorDialog1"));
        colorDialog_->setOption(QColorDialog::DontUseNativeDialog);
        colorDialog_->setCurrentColor(QColorOf(dialogColor_.Opening()));
    }
    return *colorDialog_;
}

void TControl_Panel::SetColorDialogRunner(ColorDialogRunner runColorDialog)
{
    runColorDialog_ = std::move(runColorDialog);
}

void TControl_Panel::SetProgramEnd(std::function<void()> endProgram)
{
    endProgram_ = std::move(endProgram);
}

} // namespace curvillon
