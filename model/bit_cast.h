#pragma once

// std::bit_cast where the standard library has it; the compiler's builtin, which
// std::bit_cast is built on, where it does not (libc++ 13 of the WebAssembly build).

#include <bit>
#include <type_traits>

namespace model {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace model
