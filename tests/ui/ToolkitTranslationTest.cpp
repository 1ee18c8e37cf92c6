// Qt's color dialog in the user's language, the program's own texts as they
// are. Run with a German user locale (LANG=de_DE.UTF-8, LANGUAGE=de; CTest
// sets them).

#include "ui/ToolkitTranslation.h"
#include "ui/ColorSwatch.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace curvillon;

namespace {

// What the dialog says that a translation changes: its title and a button.
struct DialogTexts {
    QString title;
    QString cancel;
};

// The English texts, as Qt's sources have them.
DialogTexts English()
{
    return {QStringLiteral("Select Color"), QStringLiteral("Cancel")};
}

// The texts as Qt's German translation file has them, read from it directly,
// apart from the program's translator.
DialogTexts German()
{
    QTranslator german;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!german.load(QStringLiteral("qtbase_de"), folder))
        return {};
    return {german.translate("QColorDialog", "Select Color"), german.translate("QPlatformTheme", "Cancel")};
}

DialogTexts TextsOf(QColorDialog& dialog)
{
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* cancel = buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    return {dialog.windowTitle(), cancel != nullptr ? cancel->text() : QString()};
}

enum class Source {
    UsersLocale,
    GermanFromQtsFolder,
    GermanFromEmptyFolder,
    EnglishFromQtsFolder
};

} // namespace

Q_DECLARE_METATYPE(Source)

class ToolkitTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void colorDialogSpeaksTheLanguageFound_data();
    void colorDialogSpeaksTheLanguageFound();
};

void ToolkitTranslationTest::initTestCase()
{
    QVERIFY2(QLocale().language() == QLocale::German, "run with LANG=de_DE.UTF-8 and LANGUAGE=de");
    const DialogTexts german = German();
    QVERIFY2(!german.title.isEmpty(), "Qt's German translations are missing (Debian package qt6-translations-l10n)");
    // Else a translation that did nothing could not be told from English.
    QVERIFY(german.title != English().title);
    QVERIFY(german.cancel != English().cancel);
}

void ToolkitTranslationTest::colorDialogSpeaksTheLanguageFound_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<bool>("german");

    QTest::newRow("the user's locale") << Source::UsersLocale << true;
    QTest::newRow("German from Qt's folder") << Source::GermanFromQtsFolder << true;
    QTest::newRow("German from an empty folder") << Source::GermanFromEmptyFolder << false;
    QTest::newRow("English from Qt's folder") << Source::EnglishFromQtsFolder << false;
}

void ToolkitTranslationTest::colorDialogSpeaksTheLanguageFound()
{
    QFETCH(Source, source);
    QFETCH(bool, german);

    // The windows exist before the translation comes: installing it tells
    // every widget the language changed, and none may change its texts.
    TControl_Panel panel;
    TDraw2D draw(panel);

    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString qtsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTranslator* installed = nullptr;
    switch (source) {
    case Source::UsersLocale:
        installed = InstallToolkitTranslation();
        break;
    case Source::GermanFromQtsFolder:
        installed = InstallToolkitTranslation(QLocale(QLocale::German, QLocale::Germany), qtsFolder);
        break;
    case Source::GermanFromEmptyFolder:
        installed = InstallToolkitTranslation(QLocale(QLocale::German, QLocale::Germany), empty.path());
        QVERIFY(installed == nullptr);
        break;
    case Source::EnglishFromQtsFolder:
        installed = InstallToolkitTranslation(QLocale(QLocale::English, QLocale::UnitedStates), qtsFolder);
        break;
    }
    const std::unique_ptr<QTranslator> uninstallAtTheEnd(installed);
    if (german)
        QVERIFY(installed != nullptr);

    const DialogTexts expected = german ? German() : English();
    const DialogTexts shown = TextsOf(panel.ColorDialog1());
    QCOMPARE(shown.title, expected.title);
    QCOMPARE(shown.cancel, expected.cancel);

    const struct {
        QString text;
        const char* expected;
    } ownTexts[] = {
        {panel.windowTitle(), "Control Panel"},
        {panel.Button1->text(), "Clear"},
        {panel.Button2->text(), "Exit"},
        {panel.StaticText1->text(), "Set Points by Mouse"},
        {panel.Button4->text(), "Curve Color"},
        {panel.Button1->accessibleName(), "Clear"},
        {panel.Button2->accessibleName(), "Exit"},
        {panel.Button4->accessibleName(), "Curve Color"},
        {panel.ColorIndicator->accessibleName(), "Curve color"},
        {draw.windowTitle(), "Curvillon"},
        {draw.Image1->accessibleName(), "Drawing surface"},
        {draw.Image1->accessibleDescription(),
         "Click a pixel, or press Space or Enter at the crosshair, to set a control point; the arrow keys move the "
         "crosshair, with Shift by 10 pixels, and Home, End, Page Up and Page Down to the edges"},
        {draw.NextPoint(), "x 250, y 250, next point 1 of 4"},
    };
    for (const auto& own : ownTexts)
        QCOMPARE(own.text, QString::fromLatin1(own.expected));
}

QTEST_MAIN(ToolkitTranslationTest)
#include "ToolkitTranslationTest.moc"
