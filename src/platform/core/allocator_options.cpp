// jemalloc reads this at its start: back the heap and the allocator's own
// tables with huge pages where the kernel allows them (madvise), so a frame
// that walks many course copies misses the TLB less.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): jemalloc's contract
const char* malloc_conf = "metadata_thp:always,thp:always";
}
