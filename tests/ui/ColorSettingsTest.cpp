// QColorDialog reads the custom colors from the settings all Qt programs share
// once per process, so the panel runs in a fresh process of its own, with a
// config folder where another Qt program has left a custom color.

#include "ui/ControlPanel.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace curvillon;

namespace {

constexpr QRgb kLeftByAnotherProgram = qRgb(0x12, 0x34, 0x56);
constexpr QRgb kAddedInTheRun = qRgb(0x10, 0xa0, 0x50);
constexpr char kRunThePanel[] = "--run-the-panel";

// Every file under the folder, by path, with its contents.
QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

} // namespace

// The child process: reads what the dialog offers, adds a custom color with
// the dialog's own button and ends, which is when Qt would save them.
class PanelRun : public QObject {
    Q_OBJECT

private slots:
    void customColorsAreTheRunsOwn();
};

void PanelRun::customColorsAreTheRunsOwn()
{
    TControl_Panel panel;
    QColorDialog& dialog = panel.ColorDialog1();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QCOMPARE(QColorDialog::customColor(i), QColor(Qt::white));

    QPushButton* addCustomColor = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&Add to Custom Colors"))
            addCustomColor = button;
    }
    QVERIFY(addCustomColor != nullptr);
    dialog.setCurrentColor(QColor(kAddedInTheRun));
    addCustomColor->click();
    QCOMPARE(QColorDialog::customColor(0), QColor(kAddedInTheRun));
}

class ColorSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void customColorsAreNeitherReadNorSaved();
};

void ColorSettingsTest::customColorsAreNeitherReadNorSaved()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath(QStringLiteral(".config"));
    QVERIFY(QDir().mkpath(config));
    QFile shared(config + QStringLiteral("/QtProject.conf"));
    QVERIFY(shared.open(QIODevice::WriteOnly));
    shared.write("[Qt]\ncustomColors\\0=" + QByteArray::number(kLeftByAnotherProgram) + "\n");
    shared.close();
    const QMap<QString, QByteArray> before = FilesUnder(config);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kRunThePanel)});
    QVERIFY(run.waitForFinished(60'000));
    const QByteArray output = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());

    const QMap<QString, QByteArray> after = FilesUnder(config);
    QCOMPARE(after.keys(), before.keys());
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        QCOMPARE(after.value(file.key()), file.value());
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(QString::fromLatin1(kRunThePanel))) {
        PanelRun run;
        return QTest::qExec(&run);
    }
    ColorSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ColorSettingsTest.moc"
