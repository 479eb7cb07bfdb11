#pragma once

// The path of one of the sample seasons in the sources' data/ folder.

#include <QString>

inline QString sampleFile(const QString& name)
{
    return QStringLiteral(VARNEK_SOURCE_DIR "/data/") + name;
}
