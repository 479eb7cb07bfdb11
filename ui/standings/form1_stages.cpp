// Stage selector and the pilots/teams switch: every change recomputes the
// standings and rebuilds the board.
#include "ui/standings/form1.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "engine/standings.h"
#include "report/standings_table.h"

void Form1::Sozdanie_spiska_etapov()
{
    {
        // Filling the list must not run the stage handler for each entry:
        // only the selection below does.
        const QSignalBlocker quiet(List1);
        for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e)
            List1->addItem(s_.etap_name[e]);
    }
    if (s_.etap_count < 1) {
        // No stage to select: the board lists everyone with no points.
        s_.posle_etapa = 0;
        List1_Click();
        return;
    }
    s_.posle_etapa = posle_kakogo_etapa();
    List1->setCurrentRow(s_.posle_etapa - 1);
}

season::Int Form1::posle_kakogo_etapa() const { return report::lastStageWithResults(s_); }

void Form1::List1_Click()
{
    // The engine and the board run in microseconds without giving the
    // event loop a turn, so no other command can start halfway through.
    s_.posle_etapa = static_cast<season::Int>(List1->currentRow() + 1);
    engine::summa_pil(s_);
    engine::Summa_com(s_);
    engine::sort_all(s_, 1);
    engine::sort_all(s_, 2);
    engine::sort_com(s_, 1);
    engine::sort_com(s_, 2);
    if (s_.board_empty == -1)
        s_.board_empty = 0;
    else
        Udalenie_pozicii();
    Sozdanie_posicii();
}

void Form1::Option1_Click()
{
    engine::summa_pil(s_);
    engine::sort_all(s_, 1);
    engine::sort_all(s_, 2);
    Udalenie_pozicii();
    s_.board_mode = QStringLiteral("pil");
    Sozdanie_posicii();
}

void Form1::Option2_Click()
{
    engine::Summa_com(s_);
    engine::sort_com(s_, 1);
    engine::sort_com(s_, 2);
    Udalenie_pozicii();
    s_.board_mode = QStringLiteral("com");
    Sozdanie_posicii();
}
