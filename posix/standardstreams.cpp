// The standard descriptors as a program started by a launcher, cron or su may find them.
#include "standardstreams.h"

#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace velq::posix {

bool openClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        // open() hands out the lowest free descriptor, and those below this one are open by
        // now, so /dev/null lands on this one. Not close-on-exec: a program started from here
        // finds the same safe descriptors.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd) {
            if (opened >= 0)
                ::close(opened);
            return false;
        }
    }
    return true;
}

} // namespace velq::posix
