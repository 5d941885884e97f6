#include "child_process.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<OrdinaryUser> ordinary_user()
{
    if (::geteuid() != 0)
        return OrdinaryUser{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0)
        return std::nullopt;
    return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

void give_to(const std::string& path, const OrdinaryUser& user)
{
    if (::geteuid() == 0)
    {
        ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
    }
}

pid_t start_child(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int wait_for_child(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<LSTATUS> run_in_child(const ChildBody& body, const std::optional<OrdinaryUser>& as)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
    {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = start_child(
        [&]
        {
            ::close(pipe_ends[0]);
            if (as && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0))
                return 111;
            if (as && ::geteuid() != as->uid)
                return 112;
            const std::vector<LSTATUS> results = body();
            const auto bytes = static_cast<ssize_t>(results.size() * sizeof(LSTATUS));
            return ::write(pipe_ends[1], results.data(), results.size() * sizeof(LSTATUS)) == bytes
                       ? 0
                       : 113;
        });
    ::close(pipe_ends[1]);
    std::vector<LSTATUS> results;
    LSTATUS rc = 0;
    while (::read(pipe_ends[0], &rc, sizeof rc) == static_cast<ssize_t>(sizeof rc))
        results.push_back(rc);
    ::close(pipe_ends[0]);
    const int status = wait_for_child(pid);
    if (status != 0)
    {
        ADD_FAILURE() << "child ended with " << status;
        return {};
    }
    return results;
}
