// Reading the grid back into the season data, with its warnings.
#include <QLabel>
#include <QLineEdit>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/form2.h"

void Form2::Read_from_tabl()
{
    if (!grid_present_)
        return;
    const bool teamsView = s_.grid_mode != QStringLiteral("rez");
    season::Matrix& target = teamsView ? s_.com_tabl : s_.rez_tabl;
    editor::ReadFlags flags;

    const int pilots = built_rows_ - 1;
    for (int p = 1; p <= pilots; ++p) {
        s_.pil_name[p] = Label_pilot_names[p]->text().mid(1);
        for (int c = 1; c <= built_columns_; ++c) {
            const std::optional<season::Int> value = season::leading_number(Text[c][p]->text());
            // Beyond 16 bits no value can be kept; the range check reports
            // it for the stages it covers.
            flags.overflow[p][c] = !value;
            target[p][c] = value.value_or(0);
        }
    }

    const int u = built_rows_;
    for (int c = 1; c <= built_columns_; ++c) {
        if (const std::optional<season::Int> klass = editor::wholeNumber(Text[c][u]->text()))
            s_.etap_klass[c] = *klass;
        else
            flags.klassUnreadable[c] = true;  // the stage keeps its count
    }

    for (const QString& message : editor::checkGrid(s_, teamsView, flags))
        platform_.warning(this, message);
}
