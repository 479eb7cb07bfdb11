#include "platform/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {
namespace {

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

}  // namespace

Answer QtPlatform::messageBox(QWidget* parent, const QString& text, const QString& title,
                              Icon icon, Buttons buttons, Answer defaultButton)
{
    QMessageBox box(parent);
    box.setIcon(toQt(icon));
    box.setWindowTitle(title);
    // Texts often carry names from the season file: never guess markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);

    struct Choice {
        Answer answer;
        QMessageBox::StandardButton button;
        const char* caption;
    };
    QList<Choice> choices;
    switch (buttons) {
    case Buttons::Ok:
        choices = {{Answer::Ok, QMessageBox::Ok, "ОК"}};
        break;
    case Buttons::OkCancel:
        choices = {{Answer::Ok, QMessageBox::Ok, "ОК"},
                   {Answer::Cancel, QMessageBox::Cancel, "Отмена"}};
        break;
    case Buttons::YesNoCancel:
        choices = {{Answer::Yes, QMessageBox::Yes, "Да"},
                   {Answer::No, QMessageBox::No, "Нет"},
                   {Answer::Cancel, QMessageBox::Cancel, "Отмена"}};
        break;
    case Buttons::YesNo:
        choices = {{Answer::Yes, QMessageBox::Yes, "Да"}, {Answer::No, QMessageBox::No, "Нет"}};
        break;
    }
    QMessageBox::StandardButtons standard;
    for (const Choice& c : choices)
        standard |= c.button;
    box.setStandardButtons(standard);
    for (const Choice& c : choices)
        box.button(c.button)->setText(QString::fromUtf8(c.caption));
    box.setDefaultButton(toQt(defaultButton));
    // Escape means Cancel where there is one, No for a plain yes-or-no
    // question, else OK.
    const Answer escape = buttons == Buttons::Ok      ? Answer::Ok
                          : buttons == Buttons::YesNo ? Answer::No
                                                      : Answer::Cancel;
    box.setEscapeButton(toQt(escape));

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices) {
        if (clicked == box.button(c.button))
            return c.answer;
    }
    return escape;
}

QString QtPlatform::inputBox(QWidget* parent, const QString& prompt, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    // The dialog ties its label to the text field, which reads an `&` as
    // a shortcut mark; doubled, each shows as the one in the name.
    dialog.setLabelText(QString(prompt).replace(u'&', QStringLiteral("&&")));
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

bool QtPlatform::startProcess(const QString& program, const QStringList& arguments,
                              QString* error)
{
    const QFileInfo info(program);
    if (!info.exists() || !info.isExecutable()) {
        if (error)
            *error = QStringLiteral("Не найдена программа %1.").arg(info.filePath());
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(info.absolutePath());
    if (!process.startDetached()) {
        if (error)
            *error = QStringLiteral("Не удалось запустить %1: %2")
                         .arg(info.filePath(), process.errorString());
        return false;
    }
    return true;
}

QString QtPlatform::saveFileName(QWidget* parent, const QString& title,
                                 const QString& proposedPath, const QStringList& filters,
                                 QString* selectedFilter)
{
    // Qt's own dialog rather than the desktop's, so that it speaks Russian
    // through the program's translator whatever the desktop is.
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The filter's extension goes on a name typed without one inside the
    // dialog, so that its question about an existing file is about the
    // file that will be written.
    auto useSuffixOf = [&dialog](const QString& filter) {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
        dialog.setDefaultSuffix(pattern.match(filter).captured(1));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
    if (!filters.isEmpty()) useSuffixOf(filters.constFirst());
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

bool QtPlatform::printDialog(QWidget* parent, QPrinter& printer)
{
    // Qt's own dialog, which offers a PDF file beside the printers and
    // speaks Russian through the program's translator. A file name on the
    // printer is a proposal only: cleared, the printer goes back to the
    // desktop's own, and the name waits in the dialog's file box (where Qt
    // would propose the working folder or the home folder).
    const QString proposedFile = printer.outputFileName();
    if (!proposedFile.isEmpty()) printer.setOutputFileName(QString());
    QPrintDialog dialog(&printer, parent);
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && !proposedFile.isEmpty())
        file->setText(QDir::toNativeSeparators(proposedFile));
    return dialog.exec() == QDialog::Accepted;
}

void QtPlatform::endProgram(int code) { QCoreApplication::exit(code); }

}  // namespace platform
