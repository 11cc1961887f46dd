// The standard descriptors as a program started by a launcher, cron or su may find them.
#pragma once

namespace velq::posix {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: 0 for reading, 1 and 2 for
// writing. A closed standard descriptor is otherwise the first one the next open() or socket()
// hands out, and whatever the program then writes to standard output or error goes into that
// file or connection: velq's X connection took descriptor 2 and Qt's first warning, written
// into it, left the program waiting for ever on a server it had garbled. Call it first in main.
// False when /dev/null cannot be opened, and a standard descriptor stays closed.
bool openClosedStandardStreams();

} // namespace velq::posix
