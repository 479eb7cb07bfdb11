#pragma once

// Failed reads and saves made by hand, for the tables that check how each
// status is worded.

#include <QString>
#include <QtGlobal>

#include "season/file_result.h"

// `r` with the particulars its reason names: what the line should hold,
// the text and the number.
inline season::FileResult withParticulars(season::FileResult r, const char* what,
                                          const QString& text, qint64 number = 0)
{
    r.what = QString::fromUtf8(what);
    r.text = text;
    r.number = number;
    return r;
}
