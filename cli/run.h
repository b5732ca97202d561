#pragma once

#include <cstdio>

#include "cli/arguments.h"

namespace cli {

// Where a run reads and writes.
struct Streams {
    int input;  // batch input, a descriptor
    std::FILE* out;
    std::FILE* err;
};

// Does what request asks: the help or the version, one calculation or a batch.
// The settings are the built-in ones (--defaults), those of the file named by
// --settings, read once (it must be readable), or those of the program's own file
// (a missing one gives the defaults); --set overrides come on top. The decimal
// separator of texts is the numeric locale's (LC_ALL, LC_NUMERIC, LANG). Each
// message goes to streams.err as one line after "talvoran-calc: ". Returns the
// exit status: kComputed, kCalculationFailed, or kFileError when the settings file
// cannot be read or the output cannot be written.
int Run(const Request& request, const Streams& streams);

}  // namespace cli
