/*
 * Copies the sample seasons beside the program, and turns a failed window start into a message the
 * user can act on. A copy is built under a temporary name and linked into place, or created
 * directly where that fails, so that a season already there is kept. For the message, a list of
 * packages and their files is checked against the system, and the missing ones become one install
 * command.
 */
#include "app/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// write() may take fewer bytes than asked: if 4096 of 10000 go, the next round starts at 4096 with
// 5904 left. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string readAll(const fs::path& file, bool* ok)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *ok = !in.bad() && in.is_open();
    return bytes;
}

// Puts `bytes` at `target` unless something is there already.
void createNew(const fs::path& target, const std::string& bytes)
{
    // For "2003.txt" the pattern is ".2003.txt.sample-XXXXXX". It lies in the target's folder
    // because link() cannot cross file systems; mkstemp() writes the real name into temp.
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".sample-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd >= 0) {
        // mkstemp() makes the file private to its owner, hence the fchmod(). The fsync() comes
        // before the link, so that the bytes are on disk before the final name appears.
        const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
        ::close(fd);
        // link() never replaces a file, unlike rename(): a season made in
        // the meantime stays.
        const bool linked =
            written && (::link(temp.c_str(), target.c_str()) == 0 || errno == EEXIST);
        ::unlink(temp.c_str());
        if (linked) return;
    }
    // A file system without hard links: the file is created only if absent.
    std::error_code failed;
    if (fs::exists(fs::symlink_status(target, failed))) return;
    // O_EXCL makes the test for absence and the creation one step.
    const int direct = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (direct < 0) return;
    const bool written = writeAll(direct, bytes) && ::fsync(direct) == 0;
    ::close(direct);
    // A partial copy left here would count as a season at the next start and block a fresh one.
    if (!written) ::unlink(target.c_str());
}

}  // namespace

fs::path programDirectory()
{
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? fs::path(".") : program.parent_path();
}

void placeSampleSeasons(const fs::path& dir)
{
    std::error_code failed;
    fs::directory_iterator samples(dir / "samples", failed);
    if (failed) return;
    for (const fs::directory_entry& sample : samples) {
        if (sample.path().extension() != ".txt" || !sample.is_regular_file(failed)) continue;
        const fs::path target = dir / sample.path().filename();
        // A dangling link counts as a season too: it is the user's.
        if (fs::exists(fs::symlink_status(target, failed))) continue;
        bool ok = false;
        const std::string bytes = readAll(sample.path(), &ok);
        if (ok) createNew(target, bytes);
    }
}

std::vector<std::string> missingPackages(const fs::path& dir)
{
    std::vector<std::string> missing;
    std::ifstream list(dir / "packages.list");
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A line holds a package, a tab and the path of one of its files; lines without a tab are
        // skipped.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string package = line.substr(0, tab);
        const fs::path file = line.substr(tab + 1);
        std::error_code failed;
        if (fs::exists(file, failed)) continue;
        // A package may be listed with several files: a, b, a, all missing, gives a, b.
        if (std::find(missing.begin(), missing.end(), package) == missing.end())
            missing.push_back(package);
    }
    return missing;
}

std::string installCommand(const std::vector<std::string>& packages)
{
    if (packages.empty()) return {};
    std::string command = "sudo apt-get install";
    for (const std::string& p : packages) command += " " + p;
    return command;
}

std::string windowFailureText(const fs::path& dir, const std::string& reason,
                              const std::string& detail)
{
    std::string text = reason;
    if (!detail.empty()) text += ": " + detail;
    // back() needs some text, so reason must not be empty.
    if (text.back() != '.') text += '.';
    const std::string command = installCommand(missingPackages(dir));
    std::error_code failed;
    // An empty command means the list showed nothing missing, so the installer's own check is
    // offered if it is there.
    if (!command.empty())
        text += "\n\nНе хватает пакетов. Установите их командой:\n" + command;
    else if (fs::exists(dir / "varnek-install", failed))
        text += "\n\nЧего не хватает, скажет команда:\n" + (dir / "varnek-install").string() +
                " --check";
    return text;
}
