/*
 * Computes SQLite's WAL and journal checksums over whatever bytes the caller passes, encrypted or
 * plain, and keeps no state between calls.
 */
#include "db/codec/sqlite_checksums.h"

namespace vellicor::dbcodec {

std::uint32_t get_be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put_be32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Both sums wrap modulo 2^32, and each feeds the other, so word order matters. From a zero seed,
// words 1, 2 give s1 = 1, s2 = 3; then 3, 4 give 7 and 14. Passing a result as the next seed
// continues the chain.
WalChecksum wal_checksum(WalChecksum seed, const unsigned char* data, std::size_t size, bool big_endian) {
  std::uint32_t s1 = seed.s1;
  std::uint32_t s2 = seed.s2;
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const unsigned char* p = data + i;
    std::uint32_t a;
    std::uint32_t b;
    if (big_endian) {
      a = get_be32(p);
      b = get_be32(p + 4);
    } else {
      a = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      b = (std::uint32_t{p[7]} << 24) | (std::uint32_t{p[6]} << 16) | (std::uint32_t{p[5]} << 8) | p[4];
    }
    s1 += a + s2;
    s2 += b + s1;
  }
  return {s1, s2};
}

std::uint32_t journal_page_sum(const unsigned char* page, int page_size) {
  std::uint32_t sum = 0;
  // For a 1024-byte page this adds the bytes at 824, 624, 424, 224 and 24.
  for (int i = page_size - 200; i > 0; i -= 200) sum += page[i];
  return sum;
}

}  // namespace vellicor::dbcodec
