#pragma once

// Running part of a test in a forked child, for what must not touch the
// test process: another user, a file-size limit, a private mount. Header
// only, for the core tests.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <functional>

// Runs `body` in a forked child and returns what it sends back; the child
// never returns into the test.
inline QByteArray inChild(const std::function<QByteArray()>& body)
{
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const QByteArray out = body();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.constData() + done, out.size() - done);
            if (n <= 0) break;
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return out;
}

// In a child: gives up root for the unprivileged user "nobody", so that
// permissions count. False when that did not work.
inline bool asNobody()
{
    return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}
