#pragma once

namespace cli {

// talvoran-calc's exit statuses.
inline constexpr int kComputed = 0;
inline constexpr int kCalculationFailed = 1;  // also a bad line of batch input
inline constexpr int kUsageError = 2;
inline constexpr int kFileError = 3;  // a file could not be read or the output written

}  // namespace cli
