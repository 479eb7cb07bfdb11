#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>

int runWindowModule(int argc, char** argv)
{
    // Found through the program's run path: beside it in the build, in
    // its library folder once installed.
    void* module = dlopen("libvarnek_window.so", RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "varnek: не удалось загрузить окно программы: %s\n", dlerror());
        return 1;
    }
    using WindowMain = int (*)(int, char**);
    auto windowMain = reinterpret_cast<WindowMain>(dlsym(module, "varnek_window_main"));
    if (!windowMain) {
        std::fprintf(stderr, "varnek: не удалось загрузить окно программы: %s\n", dlerror());
        return 1;
    }
    // The module stays loaded to the end: objects of its libraries live
    // until exit.
    return windowMain(argc, argv);
}
