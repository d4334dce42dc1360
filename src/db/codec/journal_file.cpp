// Rollback-journal records as SQLCipher stores them: "page number, page
// encrypted for that page number, checksum". The checksum is the header's
// nonce plus a sum of sampled page bytes, so translating it between the
// stored and the plaintext page only needs the two sums: the nonce cancels.
// Records are recognised by their offset: a record's page starts 4 bytes
// past an 8-byte boundary, headers start on sector boundaries.
#include <cstring>

#include "db/codec/cipher_file.h"

namespace vellicor::dbcodec {
namespace {

bool is_record_page(int amt, sqlite3_int64 off, int page) { return amt == page && off % 8 == 4; }

}  // namespace

int journal_write(CipherFile* f, const void* in, int amt, sqlite3_int64 off) {
  if (!f->encrypting()) return real_write(f, in, amt, off);
  JournalState& state = *f->journal;
  CipherCodec& codec = *f->codec;
  const int page = codec.params().page_size;
  state.read_answer_offset.reset();

  if (amt == 4) {
    unsigned char word[4];
    std::memcpy(word, in, 4);
    if (state.write_fix_offset == off) {
      // The record's checksum: SQLite's plaintext sum becomes the stored one.
      state.write_fix_offset.reset();
      put_be32(word, get_be32(word) + state.write_fix);
      return real_write(f, word, 4, off);
    }
    state.last_word_offset = off;
    state.last_word = get_be32(word);
    return real_write(f, in, amt, off);
  }
  if (!is_record_page(amt, off, page)) return real_write(f, in, amt, off);

  int rc = codec.verify_key();
  PageCipher* cipher = nullptr;
  if (rc == SQLITE_OK) rc = codec.cipher(&cipher);
  if (rc != SQLITE_OK) return rc;
  std::uint32_t pgno = state.last_word;
  if (state.last_word_offset != off - 4) {
    unsigned char word[4];
    rc = real_read(f, word, 4, off - 4);
    if (rc != SQLITE_OK) return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_WRITE : rc;
    pgno = get_be32(word);
  }
  const auto* plain = static_cast<const unsigned char*>(in);
  unsigned char* stored = codec.scratch();
  if (!cipher->encrypt(pgno, plain, stored)) return SQLITE_IOERR_WRITE;
  state.write_fix = journal_page_sum(stored, page) - journal_page_sum(plain, page);
  state.write_fix_offset = off + page;
  return real_write(f, stored, page, off);
}

int journal_read(CipherFile* f, void* out, int amt, sqlite3_int64 off) {
  if (!f->encrypting()) return real_read(f, out, amt, off);
  JournalState& state = *f->journal;
  CipherCodec& codec = *f->codec;
  const int page = codec.params().page_size;
  auto* buf = static_cast<unsigned char*>(out);

  if (amt == 4 && state.read_answer_offset == off) {
    state.read_answer_offset.reset();
    put_be32(buf, state.read_answer);
    return SQLITE_OK;
  }
  state.read_answer_offset.reset();
  if (!is_record_page(amt, off, page)) return real_read(f, out, amt, off);

  int rc = codec.verify_key();
  PageCipher* cipher = nullptr;
  if (rc == SQLITE_OK) rc = codec.cipher(&cipher);
  if (rc != SQLITE_OK) return rc;
  unsigned char* record = codec.scratch();  // page number + stored page
  rc = real_read(f, record, page + 4, off - 4);
  if (rc == SQLITE_IOERR_SHORT_READ) std::memset(buf, 0, static_cast<std::size_t>(amt));
  if (rc != SQLITE_OK) return rc;
  const unsigned char* stored = record + 4;
  const bool ok = cipher->decrypt(get_be32(record), stored, buf);
  unsigned char word[4];
  if (real_read(f, word, 4, off + page) == SQLITE_OK) {
    // A page that does not authenticate gets a checksum that cannot match,
    // so SQLite treats the record as torn.
    state.read_answer = get_be32(word) - journal_page_sum(stored, page) + journal_page_sum(buf, page) + (ok ? 0 : 1);
    state.read_answer_offset = off + page;
  }
  return SQLITE_OK;
}

}  // namespace vellicor::dbcodec
