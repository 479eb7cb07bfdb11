/*
 * Carries out the Platform interface through Qt: message and input boxes, processes, the choice of
 * a file name for saving, printing and the end of the program. The class declares no state of its
 * own and is final, so different behaviour needs another subclass of Platform.
 */
#pragma once

#include "platform/platform.h"

namespace platform {

// The real boxes and processes, through Qt.
class QtPlatform final : public Platform {
public:
    Answer messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon,
                      Buttons buttons, Answer defaultButton) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override;
    bool startProcess(const QString& program, const QStringList& arguments,
                      QString* error) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                         const QStringList& filters, QString* selectedFilter) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void endProgram(int code) override;
};

}  // namespace platform
