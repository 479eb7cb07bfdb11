#pragma once

// Stand-in for the desktop in window tests: answers boxes from a script
// and records everything the program asked.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/platform.h"

struct BoxCall {
    QString text;
    QString title;
    platform::Icon icon;
    platform::Buttons buttons;
    platform::Answer defaultButton;
};

struct InputCall {
    QString prompt;
    QString title;
};

struct FileDialogCall {
    QString title;
    QString proposedPath;
    QStringList filters;
};

struct StartCall {
    QString program;
    QStringList arguments;
};

class ScriptedPlatform final : public platform::Platform {
public:
    // Answers for boxes with more than one button, in order. A box with
    // one OK button needs none. A box with no answer left fails the test.
    std::deque<platform::Answer> answers;
    // Answers for input boxes, in order; a missing one fails the test.
    std::deque<QString> inputs;

    // Answers for file dialogs, in order: the file name and the filter
    // chosen; a missing one fails the test. An empty name is a cancel.
    std::deque<std::pair<QString, QString>> fileNames;

    // Answers for print dialogs, in order: each sets the printer up as a
    // user would and says whether the dialog was accepted; a missing one
    // fails the test.
    std::deque<std::function<bool(QPrinter&)>> printAnswers;
    int printDialogs = 0;

    bool startSucceeds = true;
    QString startError = QStringLiteral("нет такой программы");

    std::vector<BoxCall> boxes;
    std::vector<InputCall> prompts;
    std::vector<FileDialogCall> fileDialogs;
    std::vector<StartCall> started;
    std::vector<int> ended;

    // Runs inside every box, before it answers (e.g. to look at windows).
    std::function<void(const BoxCall&)> onBox;

    platform::Answer messageBox(QWidget* parent, const QString& text, const QString& title,
                                platform::Icon icon, platform::Buttons buttons,
                                platform::Answer defaultButton) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override;
    bool startProcess(const QString& program, const QStringList& arguments,
                      QString* error) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                         const QStringList& filters, QString* selectedFilter) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void endProgram(int code) override;

    // Texts of the boxes shown so far.
    QStringList boxTexts() const;
};
