// Preloaded (LD_PRELOAD) by tests to see in which order a program forces
// files to disk and renames them: each call of fsync, fdatasync, rename,
// renameat and renameat2 is appended as one line to the file named by
// VARNEK_CALL_LOG ("fsync PATH", "rename FROM TO"), then passed on.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void logLine(const char* what, const char* a, const char* b)
{
    const char* name = getenv("VARNEK_CALL_LOG");
    if (!name) return;
    char line[3 * PATH_MAX + 32];
    const int n = snprintf(line, sizeof line, "%s %s%s%s\n", what, a, b ? " " : "", b ? b : "");
    if (n <= 0) return;
    const int fd = open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    (void)!write(fd, line,
                 static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
    close(fd);
}

void logFd(const char* what, int fd)
{
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    logLine(what, path, nullptr);
}

// The path as the call names it, made absolute against the folder fd.
void atPath(int dirfd, const char* name, char* out)
{
    if (name[0] == '/' || dirfd == AT_FDCWD) {
        if (name[0] == '/' || !getcwd(out, PATH_MAX)) {
            snprintf(out, PATH_MAX, "%s", name);
            return;
        }
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, out, PATH_MAX - 1);
        out[n > 0 ? n : 0] = '\0';
    }
    const size_t used = strlen(out);
    snprintf(out + used, PATH_MAX - used, "/%s", name);
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd)
{
    static int (*real)(int);
    if (!real) real = next<int (*)(int)>("fsync");
    logFd("fsync", fd);
    return real(fd);
}

int fdatasync(int fd)
{
    static int (*real)(int);
    if (!real) real = next<int (*)(int)>("fdatasync");
    logFd("fdatasync", fd);
    return real(fd);
}

int rename(const char* from, const char* to)
{
    static int (*real)(const char*, const char*);
    if (!real) real = next<int (*)(const char*, const char*)>("rename");
    char a[PATH_MAX], b[PATH_MAX];
    atPath(AT_FDCWD, from, a);
    atPath(AT_FDCWD, to, b);
    logLine("rename", a, b);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static int (*real)(int, const char*, int, const char*);
    if (!real) real = next<int (*)(int, const char*, int, const char*)>("renameat");
    char a[PATH_MAX], b[PATH_MAX];
    atPath(fromDir, from, a);
    atPath(toDir, to, b);
    logLine("rename", a, b);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static int (*real)(int, const char*, int, const char*, unsigned);
    if (!real) real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    char a[PATH_MAX], b[PATH_MAX];
    atPath(fromDir, from, a);
    atPath(toDir, to, b);
    logLine("rename", a, b);
    return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
