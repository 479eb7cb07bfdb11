#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Where the module lies: beside the program in the build, in the library
// folder of its prefix once installed. Named by full path, since a
// search would depend on which library happens to call dlopen.
void* openModule(std::string* error)
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path dir = failed ? std::filesystem::path(".") : program.parent_path();
    for (const std::filesystem::path& candidate :
         {dir / "libvarnek_window.so", dir / ".." / "lib" / "varnek" / "libvarnek_window.so"}) {
        if (!std::filesystem::exists(candidate, failed)) continue;
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
        *error = dlerror();
        return nullptr;
    }
    *error = "нет файла " + (dir / "libvarnek_window.so").string();
    return nullptr;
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
