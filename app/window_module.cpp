#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The module beside the program, by its full path. A bare name would be
// looked up on the run path of whoever calls dlopen, and under
// AddressSanitizer that is the sanitizer's runtime, which has none.
std::string modulePath()
{
    const char* name = "libvarnek_window.so";
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return name;  // the run path, $ORIGIN, still finds it
    const std::string path(program, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + name;
}

}  // namespace

int runWindowModule(int argc, char** argv)
{
    // Beside the program, in the build and in the installed folder alike.
    void* module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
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
