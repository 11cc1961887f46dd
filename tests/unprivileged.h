// Permissions mean nothing to root, and the tests often run as root: a test of what a user
// without the rights meets checks it in a child process that gives them up first.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace velq::testing {

// Makes this process the unprivileged user and group (nobody, nogroup) for good, supplementary
// groups dropped; whether it could. Only root can, so call it where geteuid() is 0.
inline bool becomeUnprivilegedUser()
{
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    return setgroups(0, nullptr) == 0 && setgid(nogroup) == 0 && setuid(nobody) == 0;
}

} // namespace velq::testing
