#include "platform/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <algorithm>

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

// What the window frame, the box's margins and its buttons take beside
// and below the text, so that a box whose text keeps within the rest
// keeps within the screen.
constexpr int kFrameAndMargins = 100;
constexpr int kButtonsAndMargins = 180;
// No screen shows more of one text than this many characters.
constexpr qsizetype kLongestShownText = 20000;

QRect screenRoom(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// `text` cut to fit `rows` rows of `rowWidth` pixels in `metrics`. A line
// (with `wraps`, a word) wider than `longest` keeps its start and end
// around an ellipsis; with `wraps`, lines wrap at blanks as the box's label
// will wrap them; what would need more rows is dropped for an ellipsis. A
// long name in a message then never makes its box wider or taller than
// the screen.
QString fitText(QString text, const QFontMetrics& metrics, int rowWidth, int longest, int rows,
                bool wraps)
{
    const QChar ellipsis(0x2026);
    if (text.size() > kLongestShownText)
        text = text.left(kLongestShownText / 2) + ellipsis + text.right(kLongestShownText / 2);
    const int blank = metrics.horizontalAdvance(u' ');
    QStringList shown;
    int used = 0;  // rows taken so far
    bool cut = false;
    for (const QString& line : text.split(u'\n')) {
        if (used == rows) {
            cut = true;
            break;
        }
        ++used;
        if (!wraps) {
            shown << metrics.elidedText(line, Qt::ElideMiddle, longest);
            continue;
        }
        // Wrapped greedily at blanks, as the box's label wraps it.
        QStringList words = line.split(u' ');
        qsizetype kept = 0;
        int x = 0;
        for (; kept < words.size(); ++kept) {
            QString& word = words[kept];
            if (metrics.horizontalAdvance(word) > longest)
                word = metrics.elidedText(word, Qt::ElideMiddle, longest);
            const int advance = metrics.horizontalAdvance(word);
            if (x > 0 && x + blank + advance > rowWidth) {
                if (used == rows) {
                    cut = true;
                    break;
                }
                ++used;
                x = advance;
            } else {
                x += (x > 0 ? blank : 0) + advance;
            }
        }
        shown << words.mid(0, kept).join(u' ');
        if (cut) break;
    }
    QString fitted = shown.join(u'\n');
    if (cut) fitted += ellipsis;
    return fitted;
}

}  // namespace

Answer QtPlatform::messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon,
                              Buttons buttons, Answer defaultButton)
{
    QMessageBox box(parent);
    box.setIcon(toQt(icon));
    box.setWindowTitle(title);
    // Texts often carry names from the season file: never guess markup.
    box.setTextFormat(Qt::PlainText);
    // Qt's box wraps its text at about half the screen's width and widens
    // for a longer word up to a limit of its own, past which it cuts the
    // word; more rows than the screen holds would push the box and its
    // buttons past the screen's bottom edge.
    const QRect room = screenRoom(parent);
    const int widest = room.width() <= 1024 ? room.width() : std::min(room.width() - 480, 1000);
    const QFontMetrics metrics(box.font());
    box.setText(fitText(text, metrics, std::min(room.width() / 2, 500) - kFrameAndMargins,
                        widest - kFrameAndMargins,
                        std::max(1, (room.height() - kButtonsAndMargins) / metrics.lineSpacing()),
                        true));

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
    for (const Choice& c : choices) standard |= c.button;
    box.setStandardButtons(standard);
    for (const Choice& c : choices) box.button(c.button)->setText(QString::fromUtf8(c.caption));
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
        if (clicked == box.button(c.button)) return c.answer;
    }
    return escape;
}

QString QtPlatform::inputBox(QWidget* parent, const QString& prompt, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    const QRect room = screenRoom(&dialog);
    const int margins = dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                        dialog.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    const int widest = room.width() - kFrameAndMargins - margins;
    // The prompt is one line per line: one that is wider than the screen
    // (a long name in it) keeps its start and end around an ellipsis.
    const QFontMetrics metrics(dialog.font());
    const QString shown =
        fitText(prompt, metrics, widest, widest,
                std::max(1, (room.height() - kButtonsAndMargins) / metrics.lineSpacing()), false);
    // The dialog ties its label to the text field, which reads an `&` as
    // a shortcut mark; doubled, each shows as the one in the name.
    dialog.setLabelText(QString(shown).replace(u'&', QStringLiteral("&&")));
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        // Wide enough for the title too, which the window frame draws in
        // its own font (often larger, and bold) beside its buttons; the
        // dialog takes its width from its controls'.
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 11.0));
        const QFontMetrics titleMetrics(titleFont);
        const int forTitle =
            titleMetrics.horizontalAdvance(title) + 5 * titleMetrics.height() - margins;
        label->setMinimumWidth(std::min(std::max(label->sizeHint().width(), forTitle), widest));
    }
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

bool QtPlatform::startProcess(const QString& program, const QStringList& arguments, QString* error)
{
    const QFileInfo info(program);
    if (!info.exists() || !info.isExecutable()) {
        if (error) *error = QStringLiteral("Не найдена программа %1.").arg(info.filePath());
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

QString QtPlatform::saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                                 const QStringList& filters, QString* selectedFilter)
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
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

void QtPlatform::endProgram(int code)
{
    QCoreApplication::exit(code);
}

}  // namespace platform
