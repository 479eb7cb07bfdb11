#pragma once

// Everything the windows ask of the desktop: message boxes, input boxes,
// starting another program and ending this one. The windows only talk to
// this interface, so tests can answer the boxes by script.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace platform {

enum class Icon { Information, Warning, Question };
enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // Modal box; the text and the title are shown as plain text.
    virtual Answer messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon,
                              Buttons buttons, Answer defaultButton) = 0;

    // Modal single-line input box that starts empty; cancelling gives an
    // empty text.
    virtual QString inputBox(QWidget* parent, const QString& prompt, const QString& title) = 0;

    // Starts `program` with `arguments` (no shell). On failure returns
    // false and a reason for the user in `error`.
    virtual bool startProcess(const QString& program, const QStringList& arguments,
                              QString* error) = 0;

    // Modal dialog that asks for the name of a file to write, starting at
    // `proposedPath`. `filters` are dialog filters such as
    // "Страница HTML (*.html)"; the chosen one is put in `selectedFilter`
    // (when given). A name typed without an extension gets the chosen
    // filter's before the dialog asks whether to replace a file of that
    // name. Cancelling gives an empty text.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                                 const QStringList& filters, QString* selectedFilter) = 0;

    // Modal print dialog for `printer`, which it sets up as the user
    // chooses (a printer, or a PDF file). An output file name the printer
    // holds is only the one proposed for printing to a file: the dialog
    // starts on the desktop's own printer all the same. Returns false when
    // cancelled.
    // Stand-ins that never print need not answer it.
    virtual bool printDialog(QWidget* parent, QPrinter& printer)
    {
        (void)parent;
        (void)printer;
        return false;
    }

    // Ends the program with `code` as soon as control returns to the event
    // loop; nothing is saved.
    virtual void endProgram(int code) = 0;

    // For a name the program completes itself after saveFileName (an
    // extension the dialog did not add): whether `path` may be written. A
    // file already there is replaced only when the user answers «Да».
    bool mayReplace(QWidget* parent, const QString& path)
    {
        const QFileInfo file(path);
        if (!file.exists() || file.isDir()) return true;  // a folder: the save says why not
        return messageBox(parent,
                          QStringLiteral("Файл ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(" уже существует. Заменить его?"),
                          QStringLiteral("Внимание!"), Icon::Question, Buttons::YesNo,
                          Answer::No) == Answer::Yes;
    }

    // Shorthand for the program's warning box: title "Ошибка!", one OK.
    void warning(QWidget* parent, const QString& text)
    {
        messageBox(parent, text, QStringLiteral("Ошибка!"), Icon::Warning, Buttons::Ok, Answer::Ok);
    }
};

}  // namespace platform
