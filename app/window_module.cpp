#include "app/window_module.h"

#include <QFile>
#include <QLibrary>
#include <QString>
#include <cstdio>
#include <system_error>

#include "app/program_folder.h"

namespace fs = std::filesystem;

namespace {

// The loader's own reason, without the sentence QLibrary wraps it in, as
// the messages quote it.
std::string loaderReason(const QLibrary& library)
{
    const QString said = library.errorString();
    const QString wrap = QStringLiteral("Cannot load library %1: (").arg(library.fileName());
    if (said.startsWith(wrap) && said.endsWith(u')'))
        return QFile::encodeName(said.mid(wrap.size(), said.size() - wrap.size() - 1))
            .toStdString();
    return QFile::encodeName(said).toStdString();
}

// The windows live in a module of their own so that a --print run never
// loads Qt Widgets: only a run that opens a window loads it. The modules lie
// beside the program, in the build and once installed, and are named by
// their full path: a library search would depend on which library happens
// to call dlopen (under ASan it is the sanitizer's).
template <typename Function>
Function openModule(const fs::path& dir, const char* file, const char* symbol, std::string* error)
{
    const fs::path module = dir / file;
    std::error_code failed;
    if (!fs::exists(module, failed)) {
        *error = "нет файла " + module.string();
        return nullptr;
    }
    // Every symbol is resolved on loading, so that a missing library is
    // told now; never unloaded, as objects of its libraries live until exit.
    QLibrary library(QFile::decodeName(module.c_str()));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        *error = loaderReason(library);
        return nullptr;
    }
    auto function = reinterpret_cast<Function>(library.resolve(symbol));
    if (!function) *error = module.string() + ": undefined symbol: " + symbol;
    return function;
}

}  // namespace

int runWindowModule(int argc, char** argv)
{
    const fs::path dir = programDirectory();
    std::string error;
    using WindowMain = int (*)(int, char**);
    const auto windowMain =
        openModule<WindowMain>(dir, "libvarnek_window.so", "varnek_window_main", &error);
    if (windowMain) return windowMain(argc, argv);

    const std::string text = windowFailureText(dir, "не удалось загрузить окно программы", error);
    std::fprintf(stderr, "varnek: %s\n", text.c_str());
    std::fflush(stderr);
    // Started from the desktop's menu, nobody reads standard error: a box
    // says it too, where Qt Widgets and a screen are there for one.
    using MessageMain = int (*)(int, char**, const char*);
    std::string messageError;
    if (const auto messageMain = openModule<MessageMain>(dir, "libvarnek_message.so",
                                                         "varnek_message_main", &messageError))
        messageMain(argc, argv, text.c_str());
    return 1;
}
