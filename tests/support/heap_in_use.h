#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HARUNAMI_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARUNAMI_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef HARUNAMI_HEAP_FROM_SANITIZER
// The sanitizer runtime's own figure; gcc ships the runtime without its interface headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace harunami::testing {

// Bytes of heap the process holds in live allocations right now: the allocator's own figure,
// which unlike the resident size does not include freed memory it keeps for reuse. Under
// AddressSanitizer its allocator answers, since it replaces malloc.
inline std::size_t heapInUse() {
#ifdef HARUNAMI_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace harunami::testing
