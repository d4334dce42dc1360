// The checksums SQLite stores in its WAL and rollback journal. SQLCipher
// computes them over the encrypted bytes as stored; SQLite in this process
// computes them over the plaintext it holds. The WAL and journal layers use
// these functions to translate between the two.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellicor::dbcodec {

// SQLite's WAL layout: a 32-byte file header, then frames of a 24-byte
// header (page number, commit size, salts, checksum) and one page.
inline constexpr int kWalHeaderSize = 32;
inline constexpr int kWalFrameHeaderSize = 24;

struct WalChecksum {
  std::uint32_t s1 = 0;
  std::uint32_t s2 = 0;
  bool operator==(const WalChecksum&) const = default;
};

// Continues the WAL checksum chain `seed` over `data` (a multiple of 8
// bytes); `big_endian` is bit 0 of the WAL header magic.
WalChecksum wal_checksum(WalChecksum seed, const unsigned char* data, std::size_t size, bool big_endian);

// The page-dependent part of a rollback-journal record checksum: the sum of
// the bytes at page_size-200, page_size-400, ... (above 0). The stored
// checksum is the journal header's nonce plus this sum.
std::uint32_t journal_page_sum(const unsigned char* page, int page_size);

std::uint32_t get_be32(const unsigned char* p);
void put_be32(unsigned char* p, std::uint32_t v);

}  // namespace vellicor::dbcodec
