/*
 * Stands in for the user and the system: calls are recorded, then dialogs are answered at once
 * from queues the test filled beforehand. Answers are taken from the front, so they must be queued
 * in the order the dialogs come. A dialog with nothing queued fails the test and gets a declining
 * answer, so the code under test carries on instead of waiting.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

platform::Answer ScriptedPlatform::messageBox(QWidget*, const QString& text, const QString& title,
                                              platform::Icon icon, platform::Buttons buttons,
                                              platform::Answer defaultButton)
{
    boxes.push_back({text, title, icon, buttons, defaultButton});
    // Runs before the queue is looked at, so the hook can still queue the answer to this very box.
    if (onBox) onBox(boxes.back());
    if (answers.empty()) {
        // A box with just OK needs no script, but it does use up a queued answer if there is one.
        if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
        ADD_FAILURE() << "unexpected box: " << title.toStdString() << ": " << text.toStdString();
        return platform::Answer::Cancel;
    }
    const platform::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedPlatform::inputBox(QWidget*, const QString& prompt, const QString& title)
{
    prompts.push_back({prompt, title});
    if (inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << title.toStdString() << ": "
                      << prompt.toStdString();
        return {};
    }
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

bool ScriptedPlatform::startProcess(const QString& program, const QStringList& arguments,
                                    QString* error)
{
    started.push_back({program, arguments});
    // On success the caller's error text is left untouched.
    if (!startSucceeds && error) *error = startError;
    return startSucceeds;
}

QString ScriptedPlatform::saveFileName(QWidget*, const QString& title, const QString& proposedPath,
                                       const QStringList& filters, QString* selectedFilter)
{
    fileDialogs.push_back({title, proposedPath, filters});
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return {};
    }
    auto [name, filter] = fileNames.front();
    fileNames.pop_front();
    if (selectedFilter) *selectedFilter = filter;
    return name;
}

bool ScriptedPlatform::printDialog(QWidget*, QPrinter& printer)
{
    ++printDialogs;
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    // Taken off the queue before it runs; the callable gets the printer itself, so it can set it
    // up as a user would in the dialog.
    const auto answer = std::move(printAnswers.front());
    printAnswers.pop_front();
    return answer(printer);
}

void ScriptedPlatform::endProgram(int code)
{
    // Returns to the caller, so the test process lives on and code after the call still runs.
    ended.push_back(code);
}

QStringList ScriptedPlatform::boxTexts() const
{
    QStringList texts;
    for (const BoxCall& box : boxes) texts << box.text;
    return texts;
}
