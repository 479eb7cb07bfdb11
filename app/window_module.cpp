#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

#include "app/program_folder.h"

namespace fs = std::filesystem;

namespace {

// The modules lie beside the program, in the build and once installed.
// Named by their full path: a library search would depend on which library
// happens to call dlopen (under ASan it is the sanitizer's).
template <typename Function>
Function openModule(const fs::path& dir, const char* file, const char* symbol, std::string* error)
{
    const fs::path module = dir / file;
    std::error_code failed;
    if (!fs::exists(module, failed)) {
        *error = "нет файла " + module.string();
        return nullptr;
    }
    // The module stays loaded to the end: objects of its libraries live
    // until exit.
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        *error = dlerror();
        return nullptr;
    }
    auto function = reinterpret_cast<Function>(dlsym(loaded, symbol));
    if (!function) *error = dlerror();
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

    const std::string text =
        windowFailureText(dir, "не удалось загрузить окно программы", error);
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
