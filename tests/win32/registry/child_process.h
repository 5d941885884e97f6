// Runs registry calls in a forked child and brings their results back to the test, so that
// tests can write from two processes at once, kill a writer, or act as an ordinary user
// (permission bits mean nothing to root, and these tests may run as root).
#pragma once

#include <windows.h>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct OrdinaryUser
{
    uid_t uid;
    gid_t gid;
};

// This user when not root; "nobody" when root; nullopt when root and there is no nobody.
std::optional<OrdinaryUser> ordinary_user();

// Hands a file or folder to the user, so that its permission bits are the user's to obey.
void give_to(const std::string& path, const OrdinaryUser& user);

using ChildBody = std::function<std::vector<LSTATUS>()>;

// A child that has not finished after this long is killed by its own alarm, so a call that
// hangs fails its test instead of stopping the suite.
inline constexpr unsigned kChildSeconds = 60;

// The body's results, or an empty list with a failure recorded when the child died or
// could not become the user. With `errors`, what the child wrote on standard error.
std::vector<LSTATUS> run_in_child(const ChildBody& body,
                                  const std::optional<OrdinaryUser>& as = std::nullopt,
                                  std::string* errors = nullptr);

// Starts the body in a child without waiting; the pid is the caller's to wait for.
pid_t start_child(const std::function<int()>& body);
int wait_for_child(pid_t pid); // the exit status, or -1 when it did not exit normally
