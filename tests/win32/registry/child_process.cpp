/*
 * Forks children that run registry calls and hands their results back to the parent through pipes.
 * run_in_child gives the child two pipes, one for the raw LSTATUS values and one for standard
 * error. The child may drop to an ordinary user before it runs the body, and it ends with 111, 112
 * or 113 when setup or the write fails. The parent reads both pipes to end of file and only then
 * reaps the child, turning any exit status other than 0, including death by its alarm, into a
 * recorded failure and an empty result.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<OrdinaryUser> ordinary_user()
{
    // A process that is not root already runs as an ordinary user.
    if (::geteuid() != 0)
        return OrdinaryUser{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    // A "nobody" account mapped to uid 0 would not drop any rights, so it counts as missing.
    if (!nobody || nobody->pw_uid == 0)
        return std::nullopt;
    return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

void give_to(const std::string& path, const OrdinaryUser& user)
{
    if (::geteuid() == 0)
    {
        // Only root can change the owner. For anyone else the file already belongs to the running
        // user.
        ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
    }
}

pid_t start_child(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    // The child leaves through _exit, so the forked copy of the test process runs no atexit
    // handlers.
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int wait_for_child(pid_t pid)
{
    int status = 0;
    // waitpid is retried when a signal interrupts it, and any other error gives -1.
    while (::waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    // A child killed by a signal, such as its own alarm, did not exit normally and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace
{

std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    // The loop stops at end of file, or at the first read error.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

} // namespace

std::vector<LSTATUS> run_in_child(const ChildBody& body, const std::optional<OrdinaryUser>& as,
                                  std::string* errors)
{
    int pipe_ends[2];
    int error_ends[2];
    if (::pipe(pipe_ends) != 0 || ::pipe(error_ends) != 0)
    {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = start_child(
        [&]
        {
            ::alarm(kChildSeconds);
            ::close(pipe_ends[0]);
            ::close(error_ends[0]);
            // Standard error is redirected only when the caller asked for it. Otherwise the child
            // writes to the test's own stream.
            if (errors)
                ::dup2(error_ends[1], STDERR_FILENO);
            ::close(error_ends[1]);
            // Supplementary groups and the gid are dropped before the uid, because once setuid
            // succeeds the process can no longer change its groups.
            if (as && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0))
                return 111;
            // This also catches a caller that is not root but asked to run as another user, which
            // it has no way to become.
            if (as && ::geteuid() != as->uid)
                return 112;
            const std::vector<LSTATUS> results = body();
            const auto bytes = static_cast<ssize_t>(results.size() * sizeof(LSTATUS));
            // A short or failed write ends the child with 113, so the parent never treats partial
            // results as complete.
            return ::write(pipe_ends[1], results.data(), results.size() * sizeof(LSTATUS)) == bytes
                       ? 0
                       : 113;
        });
    ::close(pipe_ends[1]);
    ::close(error_ends[1]);
    // read_all sees end of file only once every write end is closed, so the parent closes its own
    // copies before reading.
    const std::string bytes = read_all(pipe_ends[0]);
    // Only whole LSTATUS values are copied, and any stray bytes at the end are dropped.
    std::vector<LSTATUS> results(bytes.size() / sizeof(LSTATUS));
    std::memcpy(results.data(), bytes.data(), results.size() * sizeof(LSTATUS));
    ::close(pipe_ends[0]);
    const std::string written = read_all(error_ends[0]);
    ::close(error_ends[0]);
    if (errors)
        *errors = written;
    // The child is reaped only after both pipes are drained, so a child still writing is never
    // left blocked while the parent waits for it.
    const int status = wait_for_child(pid);
    if (status != 0)
    {
        ADD_FAILURE() << "child ended with " << status;
        return {};
    }
    return results;
}
