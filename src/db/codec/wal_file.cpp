// WAL frames as SQLCipher stores them: the page encrypted for its page
// number and the frame checksum chain computed over the stored bytes.
// SQLite in this process computes the chain over plaintext, so frame headers
// it writes get the stored-domain checksum, and whole frames it reads back
// (crash recovery) get a plaintext-domain checksum that is valid exactly
// when the stored frame is valid.
#include <cstring>

#include "db/codec/cipher_file.h"

namespace vellicor::dbcodec {
namespace {

struct WalHeader {
  bool big_endian = false;
  unsigned char salt[8] = {};
  WalChecksum checksum;
};

int frame_size(const CipherParams& params) { return params.page_size + kWalFrameHeaderSize; }

// The 1-based frame whose header starts at `off`, or 0.
std::uint32_t frame_at(sqlite3_int64 off, const CipherParams& params) {
  if (off < kWalHeaderSize || (off - kWalHeaderSize) % frame_size(params) != 0) return 0;
  return static_cast<std::uint32_t>((off - kWalHeaderSize) / frame_size(params) + 1);
}

sqlite3_int64 frame_offset(std::uint32_t frame, const CipherParams& params) {
  return kWalHeaderSize + static_cast<sqlite3_int64>(frame - 1) * frame_size(params);
}

int short_read_is_error(int rc) { return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc; }

int read_header(CipherFile* f, WalHeader* header) {
  unsigned char b[kWalHeaderSize];
  int rc = real_read(f, b, kWalHeaderSize, 0);
  if (rc != SQLITE_OK) return short_read_is_error(rc);
  header->big_endian = (get_be32(b) & 1) != 0;
  std::memcpy(header->salt, b + 16, 8);
  header->checksum = {get_be32(b + 24), get_be32(b + 28)};
  return SQLITE_OK;
}

// The stored checksum chain value before `frame`: the WAL header's for the
// first frame, the previous frame header's otherwise.
int stored_seed(CipherFile* f, std::uint32_t frame, WalChecksum* seed) {
  const CipherParams& params = f->codec->params();
  unsigned char b[8];
  sqlite3_int64 off = frame == 1 ? 24 : frame_offset(frame - 1, params) + 16;
  int rc = real_read(f, b, 8, off);
  if (rc != SQLITE_OK) return short_read_is_error(rc);
  *seed = {get_be32(b), get_be32(b + 4)};
  return SQLITE_OK;
}

WalChecksum frame_checksum(WalChecksum seed, const unsigned char* header, const unsigned char* page, int page_size,
                           bool big_endian) {
  WalChecksum c = wal_checksum(seed, header, 8, big_endian);
  return wal_checksum(c, page, static_cast<std::size_t>(page_size), big_endian);
}

void remember_header(WalState& state, const WalHeader& header) {
  state.header_valid = true;
  state.header_big_endian = header.big_endian;
  std::memcpy(state.header_salt, header.salt, 8);
  state.header_checksum = header.checksum;
}

// Byte order and stored chain value before `frame`, for a frame header
// (`header`, salts at +8) that SQLite writes. Remembered values are used
// when they are provably current; otherwise they are read from the file.
int chain_for_write(CipherFile* f, std::uint32_t frame, const unsigned char* header, bool* big_endian,
                    WalChecksum* seed) {
  WalState& state = *f->wal;
  const unsigned char* salt = header + 8;
  if (!state.header_valid || std::memcmp(state.header_salt, salt, 8) != 0) {
    WalHeader wal;
    int rc = read_header(f, &wal);
    if (rc != SQLITE_OK) return rc;
    remember_header(state, wal);
  }
  *big_endian = state.header_big_endian;
  if (frame == 1) {
    *seed = state.header_checksum;
    return SQLITE_OK;
  }
  if (state.last_frame_valid && state.last_frame + 1 == frame &&
      state.last_frame_generation == f->codec->write_generation() && std::memcmp(state.last_frame_salt, salt, 8) == 0) {
    *seed = state.last_frame_checksum;
    return SQLITE_OK;
  }
  return stored_seed(f, frame, seed);
}

// Puts the stored-domain checksum into `header` and remembers it.
void seal_header(CipherFile* f, std::uint32_t frame, unsigned char* header, WalChecksum checksum) {
  put_be32(header + 16, checksum.s1);
  put_be32(header + 20, checksum.s2);
  WalState& state = *f->wal;
  state.last_frame_valid = true;
  state.last_frame = frame;
  state.last_frame_generation = f->codec->write_generation();
  std::memcpy(state.last_frame_salt, header + 8, 8);
  state.last_frame_checksum = checksum;
}

// Writes the frame header held back for `off` with the checksum over the
// encrypted page now stored at off+24.
int write_header_for_stored_page(CipherFile* f, sqlite3_int64 off, unsigned char* header) {
  const CipherParams& params = f->codec->params();
  unsigned char* stored = f->codec->scratch2();
  int rc = real_read(f, stored, params.page_size, off + kWalFrameHeaderSize);
  if (rc == SQLITE_OK) {
    const std::uint32_t frame = frame_at(off, params);
    bool big_endian = false;
    WalChecksum seed;
    rc = chain_for_write(f, frame, header, &big_endian, &seed);
    if (rc != SQLITE_OK) return rc;
    seal_header(f, frame, header, frame_checksum(seed, header, stored, params.page_size, big_endian));
  } else if (rc != SQLITE_IOERR_SHORT_READ) {
    return rc;
  }
  return real_write(f, header, kWalFrameHeaderSize, off);
}

// The plaintext-domain chain value SQLite holds before `frame`, rebuilt from
// the WAL header when the frames were not read in order.
int plain_seed(CipherFile* f, std::uint32_t frame, const WalHeader& wal, PageCipher* cipher, unsigned char* work,
               WalChecksum* seed) {
  WalState& state = *f->wal;
  if (state.chain_valid && state.chain_frame + 1 == frame && std::memcmp(state.chain_salt, wal.salt, 8) == 0) {
    *seed = state.chain;
    return SQLITE_OK;
  }
  const CipherParams& params = f->codec->params();
  unsigned char* stored = f->codec->scratch2();
  WalChecksum c = wal.checksum;
  for (std::uint32_t j = 1; j < frame; ++j) {
    int rc = real_read(f, stored, frame_size(params), frame_offset(j, params));
    if (rc != SQLITE_OK) return short_read_is_error(rc);
    cipher->decrypt(get_be32(stored), stored + kWalFrameHeaderSize, work);
    c = frame_checksum(c, stored, work, params.page_size, wal.big_endian);
  }
  *seed = c;
  return SQLITE_OK;
}

// A whole frame (header and page) read by SQLite's recovery or by its
// checksum rewrite.
int read_whole_frame(CipherFile* f, unsigned char* out, std::uint32_t frame, sqlite3_int64 off, PageCipher* cipher) {
  const CipherParams& params = f->codec->params();
  const int page = params.page_size;
  unsigned char* stored = f->codec->scratch();
  int rc = real_read(f, stored, frame_size(params), off);
  if (rc == SQLITE_IOERR_SHORT_READ) std::memset(out, 0, static_cast<std::size_t>(frame_size(params)));
  if (rc != SQLITE_OK) return rc;

  WalHeader wal;
  rc = read_header(f, &wal);
  if (rc != SQLITE_OK) return rc;
  bool valid = get_be32(stored) != 0 && std::memcmp(stored + 8, wal.salt, 8) == 0;
  if (valid) {
    WalChecksum seed;
    rc = stored_seed(f, frame, &seed);
    if (rc != SQLITE_OK) return rc;
    WalChecksum c = frame_checksum(seed, stored, stored + kWalFrameHeaderSize, page, wal.big_endian);
    valid = c.s1 == get_be32(stored + 16) && c.s2 == get_be32(stored + 20);
  }

  WalChecksum seed;
  rc = plain_seed(f, frame, wal, cipher, out + kWalFrameHeaderSize, &seed);
  if (rc != SQLITE_OK) return rc;
  std::memcpy(out, stored, kWalFrameHeaderSize);
  bool decrypted = cipher->decrypt(get_be32(stored), stored + kWalFrameHeaderSize, out + kWalFrameHeaderSize);
  // A frame whose stored checksum chain holds but whose page does not
  // authenticate has been tampered with; stopping recovery there would
  // silently discard later commits.
  if (valid && !decrypted) return SQLITE_CORRUPT;
  WalChecksum plain = frame_checksum(seed, out, out + kWalFrameHeaderSize, page, wal.big_endian);

  WalState& state = *f->wal;
  state.chain_valid = true;
  state.chain_frame = frame;
  std::memcpy(state.chain_salt, wal.salt, 8);
  state.chain = plain;

  if (!valid) plain.s1 ^= 1;  // invalid stored frame: SQLite must see a checksum mismatch
  put_be32(out + 16, plain.s1);
  put_be32(out + 20, plain.s2);
  return SQLITE_OK;
}

}  // namespace

int wal_finish_pending(CipherFile* f) {
  WalState& state = *f->wal;
  if (!state.pending_offset) return SQLITE_OK;
  sqlite3_int64 off = *state.pending_offset;
  state.pending_offset.reset();
  unsigned char header[kWalFrameHeaderSize];
  std::memcpy(header, state.pending_header, sizeof header);
  return write_header_for_stored_page(f, off, header);
}

int wal_write(CipherFile* f, const void* in, int amt, sqlite3_int64 off) {
  if (!f->encrypting()) return real_write(f, in, amt, off);
  WalState& state = *f->wal;
  CipherCodec& codec = *f->codec;
  const CipherParams& params = codec.params();
  const int page = params.page_size;
  const sqlite3_int64 last_frame_read = state.last_frame_read;
  state.last_frame_read = -1;

  const bool completes_pending =
      state.pending_offset && amt == page && off == *state.pending_offset + kWalFrameHeaderSize;
  if (!completes_pending) {
    int rc = wal_finish_pending(f);
    if (rc != SQLITE_OK) return rc;
  }
  int rc = codec.verify_key();
  if (rc != SQLITE_OK) return rc;

  if (off == 0 && amt == kWalHeaderSize) {
    state.chain_valid = false;
    state.header_valid = false;
    rc = real_write(f, in, amt, off);
    if (rc == SQLITE_OK) {
      const auto* b = static_cast<const unsigned char*>(in);
      WalHeader wal;
      wal.big_endian = (get_be32(b) & 1) != 0;
      std::memcpy(wal.salt, b + 16, 8);
      wal.checksum = {get_be32(b + 24), get_be32(b + 28)};
      remember_header(state, wal);
    }
    return rc;
  }
  if (amt == kWalFrameHeaderSize && frame_at(off, params) != 0) {
    std::memcpy(state.pending_header, in, kWalFrameHeaderSize);
    state.pending_offset = off;
    // A header written right after SQLite read the same whole frame is a
    // checksum rewrite: no page follows, the stored page is current.
    if (last_frame_read == off) return wal_finish_pending(f);
    return SQLITE_OK;
  }
  if (amt == page && frame_at(off - kWalFrameHeaderSize, params) != 0) {
    PageCipher* cipher = nullptr;
    rc = codec.cipher(&cipher);
    if (rc != SQLITE_OK) return rc;
    unsigned char* frame = codec.scratch();
    unsigned char* stored_page = frame + kWalFrameHeaderSize;
    const auto* plain = static_cast<const unsigned char*>(in);
    if (completes_pending) {
      // A new frame: header and encrypted page in one write.
      std::memcpy(frame, state.pending_header, kWalFrameHeaderSize);
      state.pending_offset.reset();
      if (!cipher->encrypt(get_be32(frame), plain, stored_page)) return SQLITE_IOERR_WRITE;
      const std::uint32_t index = frame_at(off - kWalFrameHeaderSize, params);
      bool big_endian = false;
      WalChecksum seed;
      rc = chain_for_write(f, index, frame, &big_endian, &seed);
      if (rc != SQLITE_OK) return rc;
      seal_header(f, index, frame, frame_checksum(seed, frame, stored_page, page, big_endian));
      return real_write(f, frame, frame_size(params), off - kWalFrameHeaderSize);
    }
    // SQLite overwrites the page of a frame of the current transaction in
    // place; it rewrites the checksums of the following headers at commit.
    unsigned char pgno[4];
    rc = real_read(f, pgno, 4, off - kWalFrameHeaderSize);
    if (rc != SQLITE_OK) return short_read_is_error(rc);
    if (!cipher->encrypt(get_be32(pgno), plain, stored_page)) return SQLITE_IOERR_WRITE;
    return real_write(f, stored_page, page, off);
  }
  // Anything else would put plaintext into the WAL.
  return SQLITE_IOERR_WRITE;
}

int wal_read(CipherFile* f, void* out, int amt, sqlite3_int64 off) {
  if (!f->encrypting()) return real_read(f, out, amt, off);
  WalState& state = *f->wal;
  CipherCodec& codec = *f->codec;
  const CipherParams& params = codec.params();
  const int page = params.page_size;
  auto* buf = static_cast<unsigned char*>(out);
  state.last_frame_read = -1;
  int rc = wal_finish_pending(f);
  if (rc == SQLITE_OK) rc = codec.verify_key();
  if (rc != SQLITE_OK) return rc;

  if (off == 0 && amt == kWalHeaderSize) {
    // Recovery starts here: the chain restarts from the header checksum.
    rc = real_read(f, out, amt, off);
    if (rc == SQLITE_OK) {
      state.chain_valid = true;
      state.chain_frame = 0;
      std::memcpy(state.chain_salt, buf + 16, 8);
      state.chain = {get_be32(buf + 24), get_be32(buf + 28)};
    }
    return rc;
  }
  PageCipher* cipher = nullptr;
  if (amt == page && frame_at(off - kWalFrameHeaderSize, params) != 0) {
    rc = codec.cipher(&cipher);
    if (rc != SQLITE_OK) return rc;
    unsigned char* stored = codec.scratch();
    rc = real_read(f, stored, frame_size(params), off - kWalFrameHeaderSize);
    if (rc == SQLITE_IOERR_SHORT_READ) std::memset(buf, 0, static_cast<std::size_t>(amt));
    if (rc != SQLITE_OK) return rc;
    const std::uint32_t pgno = get_be32(stored);
    if (!cipher->decrypt(pgno, stored + kWalFrameHeaderSize, buf)) return SQLITE_CORRUPT;
    codec.remember_wal_page(pgno, stored + kWalFrameHeaderSize, buf);
    return SQLITE_OK;
  }
  const std::uint32_t frame = frame_at(off, params);
  if (amt == frame_size(params) && frame != 0) {
    rc = codec.cipher(&cipher);
    if (rc == SQLITE_OK) rc = read_whole_frame(f, buf, frame, off, cipher);
    if (rc == SQLITE_OK) state.last_frame_read = off;
    return rc;
  }
  return real_read(f, out, amt, off);
}

}  // namespace vellicor::dbcodec
