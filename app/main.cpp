// varnek: standings of one motor-racing season. The season file named on
// the command line (default "\2003.txt", beside the program) is read into
// the one season record, which both windows share.
//
// Options such as --print are answered here without a window; only
// otherwise is the window module loaded.
#include <csignal>

#include "app/command_line.h"
#include "app/program_folder.h"
#include "app/window_module.h"

int main(int argc, char** argv)
{
    // Under a file-size limit the kernel would end the program with
    // SIGXFSZ in the middle of a save, and the editor's work with it;
    // ignored, the write fails with EFBIG and the save reports it.
    std::signal(SIGXFSZ, SIG_IGN);
    // A fresh folder has its seasons under samples/ only.
    placeSampleSeasons(programDirectory());
    if (const auto code = runCommandLine(argc, argv)) return *code;
    return runWindowModule(argc, argv);
}
