// Set up before anything else opens a file or a connection. A launcher may start the game with standard
// output or error closed; the next descriptor opened (the X connection, say) would then take its number, and
// the game's lines would be written into it. A reader of standard output that has gone away must cost a line,
// not the game.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed and ignores SIGPIPE. False when a closed
// one cannot be filled: the game must not run then.
bool PrepareStandardStreams();
