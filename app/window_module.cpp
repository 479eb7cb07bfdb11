#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The module lies beside the program, in the build and once installed.
// Named by its full path: a library search would depend on which library
// happens to call dlopen (under ASan it is the sanitizer's).
void* openModule(std::string* error)
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path dir = failed ? std::filesystem::path(".") : program.parent_path();
    const std::filesystem::path module = dir / "libvarnek_window.so";
    if (!std::filesystem::exists(module, failed)) {
        *error = "нет файла " + module.string();
        return nullptr;
    }
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) *error = dlerror();
    return loaded;
}

}  // namespace

int runWindowModule(int argc, char** argv)
{
    std::string error;
    void* module = openModule(&error);
    using WindowMain = int (*)(int, char**);
    auto windowMain =
        module ? reinterpret_cast<WindowMain>(dlsym(module, "varnek_window_main")) : nullptr;
    if (module && !windowMain) error = dlerror();
    if (!windowMain) {
        std::fprintf(stderr, "varnek: не удалось загрузить окно программы: %s\n", error.c_str());
        return 1;
    }
    // The module stays loaded to the end: objects of its libraries live
    // until exit.
    return windowMain(argc, argv);
}
