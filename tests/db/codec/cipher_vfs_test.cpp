/*
 * Tests the cipher VFS from several sides: through connections that write, roll back and reopen,
 * through copies of a live database that stand for a crash, and by checking page one with direct
 * OpenSSL calls. CodecTest registers the VFS and gives each test its own folder, and the
 * parameterised suites repeat their checks over formats and journal modes. A connection closes at
 * the end of its block, which several tests need before they read the files or open them again.
 */
#include "db/codec/cipher_vfs.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <string>
#include <tuple>

#include "db/codec/codec_test_support.h"

namespace vellicor::codec_test {
namespace {

const std::string kKey = "Quartz#Mill42";

// What a VFS is expected to store. The reserve at the end of a page holds a 16-byte IV and the
// HMAC, rounded up to whole 16-byte blocks: 16 + 64 = 80 for kV4, and 16 + 20 = 36, hence 48, for
// kV3.
struct Format {
  const char* vfs;
  int page_size;
  int reserve;
  int iterations;
  const EVP_MD* (*digest)();
  int hmac_size;
};

const Format kV4{kCipherVfsName, 4096, 80, 256000, EVP_sha512, 64};
const Format kV3{kCipher3VfsName, 1024, 48, 64000, EVP_sha1, 20};

class CodecTest : public ::testing::Test {
 protected:
  // Runs before every test, so repeated registration in one process must keep returning the same
  // name.
  void SetUp() override { ASSERT_STREQ(register_cipher_vfs(), kCipherVfsName); }
  TempDir dir_;
};

// --- Round trips: a connection writes through the VFS, rolls back a spilled
// transaction, and a new connection reads the same content; no plaintext
// reaches the database or the WAL.
using RoundTripParam = std::tuple<const Format*, std::string, bool>;
// The parameters are the format, the journal mode and whether memory-mapped reading is requested.
class RoundTripTest : public CodecTest, public ::testing::WithParamInterface<RoundTripParam> {};

TEST_P(RoundTripTest, WritesRollsBackAndReadsBack) {
  const auto& [format, mode, mmap] = GetParam();
  const std::string db = dir_.file("case.db");
  const std::string expected = expected_dump();
  {
    Connection c(db, format->vfs, kKey);
    ASSERT_EQ(c.run(setup_sql(mode)).code, SQLITE_OK);
    // Allows up to 256 MiB to be mapped. Mapped pages would reach SQLite as the ciphertext that is
    // in the file, so the content must come out right despite the request.
    if (mmap) {
      ASSERT_EQ(c.run("PRAGMA mmap_size = 268435456;").code, SQLITE_OK);
    }
    SqlResult committed = c.run(committed_sql());
    ASSERT_EQ(committed.code, SQLITE_OK) << committed.error;
    std::vector<std::string> rolled_back = uncommitted_sql();
    rolled_back.push_back("ROLLBACK;");
    ASSERT_EQ(c.run(rolled_back).code, SQLITE_OK);
    EXPECT_TRUE(same_dump(c.run(dump_sql()).rows, expected));
    // Read while the connection is open, because closing the last one would checkpoint and delete
    // the WAL.
    for (const char* suffix : {"", "-wal"}) {
      EXPECT_FALSE(contains(read_file(db + suffix), "row 15 first")) << suffix;
    }
    // A WAL with content gives the search for plaintext above something to look through.
    if (mode == "WAL") {
      EXPECT_GT(std::filesystem::file_size(db + "-wal"), 0u);
    }
  }
  Connection again(db, format->vfs, kKey);
  EXPECT_TRUE(same_dump(again.run(dump_sql()).rows, expected));
  // VACUUM rewrites the whole database, so pages written afresh are checked too. The file must
  // still be a whole number of pages.
  ASSERT_EQ(again.run("VACUUM;").code, SQLITE_OK);
  EXPECT_TRUE(same_dump(again.run(dump_sql()).rows, expected));
  EXPECT_EQ(std::filesystem::file_size(db) % static_cast<std::uintmax_t>(format->page_size), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         ::testing::Values(RoundTripParam{&kV4, "DELETE", false}, RoundTripParam{&kV4, "WAL", false},
                                           RoundTripParam{&kV4, "WAL", true}, RoundTripParam{&kV3, "DELETE", false},
                                           RoundTripParam{&kV3, "WAL", true}));

// --- A WAL or hot journal as a crash leaves it (the files of a connection
// with committed work and a spilled open transaction): it holds no
// plaintext, a wrong key changes nothing on disk, the right key recovers
// exactly the committed content.
class CrashStateTest : public CodecTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CrashStateTest, WrongKeyLeavesFilesAndRightKeyRecovers) {
  const std::string mode = GetParam();
  const std::string db = dir_.file("live.db");
  const std::string crashed = dir_.file("crashed.db");
  {
    Connection live(db, kCipherVfsName, kKey);
    ASSERT_EQ(live.run(setup_sql(mode)).code, SQLITE_OK);
    ASSERT_EQ(live.run(committed_sql()).code, SQLITE_OK);
    ASSERT_EQ(live.run(uncommitted_sql()).code, SQLITE_OK);
    // Copied with the transaction still open. Leaving the block rolls it back and tidies up the
    // live files, so the crash state survives only in the copy.
    copy_database(db, crashed);
  }
  const std::string companion = crashed + (mode == "WAL" ? "-wal" : "-journal");
  ASSERT_TRUE(std::filesystem::exists(companion));
  const std::string db_before = read_file(crashed);
  const std::string companion_before = read_file(companion);
  EXPECT_FALSE(contains(companion_before, "row 15 first"));
  {
    // Opened in a block of its own so that it is closed before the files are compared; closing
    // must not checkpoint or delete anything either.
    Connection wrong(crashed, kCipherVfsName, "not the key");
    SqlResult r = wrong.run("SELECT count(*) FROM t;");
    EXPECT_EQ(r.code, SQLITE_NOTADB);
    EXPECT_EQ(r.error, "file is not a database");
  }
  EXPECT_EQ(read_file(crashed), db_before);
  ASSERT_TRUE(std::filesystem::exists(companion));
  EXPECT_EQ(read_file(companion), companion_before);

  // Comes last, since recovery changes the files that were just compared.
  Connection right(crashed, kCipherVfsName, kKey);
  EXPECT_TRUE(same_dump(right.run(dump_sql()).rows, expected_dump()));
}

INSTANTIATE_TEST_SUITE_P(JournalModes, CrashStateTest, ::testing::Values("DELETE", "WAL"));

// Two connections of one process take turns writing one WAL. Connection A
// spills frames of a transaction it rolls back; B then commits exactly up to
// A's last frame, overwriting those frames; A commits next. A must chain its
// first frame onto B's stored checksum, not onto its own discarded frame.
TEST_F(CodecTest, AlternatingWritersKeepTheWalChainValid) {
  const std::string db = dir_.file("shared.db");
  const std::string crashed = dir_.file("shared-crashed.db");
  const std::string insert =
      "INSERT INTO u(v) SELECT hex(randomblob(300)) FROM (WITH RECURSIVE s(i) AS "
      "(SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 200) SELECT i FROM s);";
  {
    Connection a(db, kCipherVfsName, kKey);
    Connection b(db, kCipherVfsName, kKey);
    ASSERT_EQ(a.run(setup_sql("WAL")).code, SQLITE_OK);
    ASSERT_EQ(b.run(setup_sql("WAL")).code, SQLITE_OK);
    ASSERT_EQ(a.run({"CREATE TABLE u(id INTEGER PRIMARY KEY, v TEXT);", insert}).code, SQLITE_OK);
    // Adds 400 rows in a transaction that is undone, so u still holds 200.
    ASSERT_EQ(a.run({"BEGIN;", insert, insert, "ROLLBACK;"}).code, SQLITE_OK);
    // Counts the frames in the WAL: a 32-byte file header, then 24 + 4096 = 4120 bytes per frame,
    // so 41232 bytes mean 10. The rollback does not shorten the file, so the discarded frames are
    // included.
    const auto a_last = static_cast<int>((std::filesystem::file_size(db + "-wal") - 32) / (4096 + 24));

    int b_frames = 0;
    // SQLite passes the hook the number of frames in the WAL after each commit. Installing it also
    // replaces the automatic checkpoint of b, which could otherwise let the log start over.
    sqlite3_wal_hook(
        b.handle(),
        [](void* frames, sqlite3*, const char*, int n) {
          *static_cast<int*>(frames) = n;
          return SQLITE_OK;
        },
        &b_frames);
    // Each commit adds at least one frame, so a_last rounds are enough to get there.
    for (int i = 0; i < a_last && b_frames < a_last; ++i) {
      ASSERT_EQ(b.run("UPDATE u SET v = hex(randomblob(300)) WHERE id = 1;").code, SQLITE_OK);
    }
    // Overshooting fails here too, because the case needs b to stop exactly on a's last frame.
    ASSERT_EQ(b_frames, a_last);

    ASSERT_EQ(a.run(insert).code, SQLITE_OK);
    copy_database(db, crashed);
    // 200 rows from the first insert and 200 from the last; the rolled-back ones do not count.
    EXPECT_EQ(a.run("SELECT count(*) FROM u;").rows, "400\n");
  }
  // The copy makes SQLite rebuild its view from the WAL alone. Recovery stops at the first frame
  // whose checksum does not fit, so a broken chain would lose a's last 200 rows.
  Connection recovered(crashed, kCipherVfsName, kKey);
  EXPECT_EQ(recovered.run("SELECT count(*) FROM u;").rows, "400\n");
  EXPECT_EQ(recovered.run("PRAGMA integrity_check;").rows, "ok\n");
}

// --- The stored format, checked from the file with OpenSSL directly: salt
// at the start, key = PBKDF2(passphrase, salt), HMAC key = PBKDF2(key,
// salt ^ 0x3a, 2), page 1 HMAC over ciphertext || IV || 1 (LE), plaintext
// header carrying page size and reserve. The derived key also opens the
// database as a raw key.
class PageFormatTest : public CodecTest, public ::testing::WithParamInterface<const Format*> {};

TEST_P(PageFormatTest, PageOneFollowsTheSqlcipherFormat) {
  const Format& f = *GetParam();
  const std::string db = dir_.file("format.db");
  {
    Connection c(db, f.vfs, kKey);
    ASSERT_EQ(c.run("CREATE TABLE t(x); INSERT INTO t VALUES ('hello');").code, SQLITE_OK);
  }
  const std::string file = read_file(db);
  ASSERT_EQ(file.size() % static_cast<std::size_t>(f.page_size), 0u);
  const auto* page = reinterpret_cast<const unsigned char*>(file.data());
  const unsigned char* salt = page;

  unsigned char key[32];
  unsigned char hmac_key[32];
  unsigned char hmac_salt[16];
  // The second salt is not stored, as it follows from the first by flipping the same bits in each
  // byte.
  for (int i = 0; i < 16; ++i) hmac_salt[i] = salt[i] ^ 0x3a;
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(kKey.data(), static_cast<int>(kKey.size()), salt, 16, f.iterations, f.digest(), 32, key),
            1);
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(key), 32, hmac_salt, 16, 2, f.digest(), 32, hmac_key), 1);

  // For kV4 this is 4016: salt in bytes 0 to 15, ciphertext up to 4015, IV from 4016 and HMAC from
  // 4032 to 4095. For kV3 it is 976, with the HMAC in bytes 992 to 1011 and the last 12 bytes not
  // compared.
  const int usable = f.page_size - f.reserve;
  const unsigned char* iv = page + usable;
  // Leaves out the 16 salt bytes and takes in the 16 IV bytes. The IV directly follows the
  // ciphertext, so one range covers both.
  std::string mac_input(reinterpret_cast<const char*>(page + 16), static_cast<std::size_t>(usable - 16 + 16));
  mac_input.append("\x01\x00\x00\x00", 4);
  unsigned char mac[64];
  unsigned int mac_len = 0;
  HMAC(f.digest(), hmac_key, 32, reinterpret_cast<const unsigned char*>(mac_input.data()), mac_input.size(), mac,
       &mac_len);
  ASSERT_EQ(static_cast<int>(mac_len), f.hmac_size);
  EXPECT_EQ(std::memcmp(mac, iv + 16, mac_len), 0);

  // 4000 bytes for kV4 and 960 for kV3, both whole 16-byte AES blocks.
  std::string plain(static_cast<std::size_t>(usable - 16), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n1 = 0;
  int n2 = 0;
  ASSERT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv), 1);
  // The page carries no padding. Left on, the final call would look for it and fail on ordinary
  // data.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  ASSERT_EQ(EVP_DecryptUpdate(ctx, out, &n1, page + 16, usable - 16), 1);
  ASSERT_EQ(EVP_DecryptFinal_ex(ctx, out + n1, &n2), 1);
  EVP_CIPHER_CTX_free(ctx);
  // Plaintext bytes 16.. of the SQLite header: page size (big endian, /256),
  // format versions, reserve, payload fractions.
  EXPECT_EQ(out[0] << 8 | out[1], f.page_size);
  // out[i] is header byte 16 + i, so the reserve, header byte 20, is found at out[4].
  EXPECT_EQ(out[4], f.reserve);
  EXPECT_EQ(out[5], 64);
  EXPECT_EQ(out[6], 32);
  EXPECT_EQ(out[7], 32);

  static const char* kHex = "0123456789abcdef";
  // Spells the 32-byte key as 64 hex digits, high half first, so 0x3a becomes 3a.
  std::string raw = "x'";
  for (unsigned char b : key) {
    raw += kHex[b >> 4];
    raw += kHex[b & 15];
  }
  raw += "'";
  Connection by_raw_key(db, f.vfs, raw);
  EXPECT_EQ(by_raw_key.run("SELECT x FROM t;").rows, "hello\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, PageFormatTest, ::testing::Values(&kV4, &kV3));

TEST_F(CodecTest, NewFilesGetDifferentRandomSalts) {
  std::string salts[2];
  for (int i = 0; i < 2; ++i) {
    const std::string db = dir_.file("new" + std::to_string(i) + ".db");
    {
      // Both files get the same raw key, so a difference between the salts cannot come from the
      // key.
      Connection c(db, kCipherVfsName, "x'" + std::string(64, 'a') + "'");
      ASSERT_EQ(c.run("CREATE TABLE t(x);").code, SQLITE_OK);
    }
    salts[i] = read_file(db).substr(0, 16);
    EXPECT_NE(salts[i], std::string(16, '\0'));
    // The first 16 bytes must not be the plain SQLite header either, which would mean that the
    // file was not encrypted.
    EXPECT_NE(salts[i], std::string("SQLite format 3\0", 16));
  }
  EXPECT_NE(salts[0], salts[1]);
}

TEST_F(CodecTest, CipherPragmas) {
  Connection c(dir_.file("pragmas.db"), kCipherVfsName, "");
  EXPECT_EQ(c.run(key_pragma(kKey)).rows, "ok\n");
  // 2 means memory, so temporary tables and indexes are not written to temporary files.
  EXPECT_EQ(c.run("PRAGMA temp_store;").rows, "2\n");
  ASSERT_EQ(c.run("CREATE TABLE t(x);").code, SQLITE_OK);
  // Naming the size already in use is accepted; only a real change is refused.
  EXPECT_EQ(c.run("PRAGMA page_size = 4096;").code, SQLITE_OK);
  EXPECT_EQ(c.run("PRAGMA page_size = 8192;").error, "the page size of an encrypted database cannot be changed");
  EXPECT_EQ(c.run("PRAGMA rekey = 'other';").error, "changing the key of an encrypted database is not supported");
  EXPECT_EQ(c.run(key_pragma("other")).error, "the key of an open encrypted database cannot be changed");
  EXPECT_EQ(c.run("PRAGMA page_size;").rows, "4096\n");
}

TEST_F(CodecTest, OneOpenRunsOneKeyDerivation) {
  const std::string db = dir_.file("kdf.db");
  // The counter is not reset between tests, so only differences from this value are compared.
  const std::uint64_t before = cipher_key_derivations();
  {
    Connection c(db, kCipherVfsName, kKey);
    ASSERT_EQ(c.run(setup_sql("WAL")).code, SQLITE_OK);
    ASSERT_EQ(c.run(committed_sql()).code, SQLITE_OK);
    ASSERT_EQ(c.run("PRAGMA wal_checkpoint(TRUNCATE);").code, SQLITE_OK);
    ASSERT_EQ(c.run(dump_sql()).code, SQLITE_OK);
  }
  // Taken after the block, so closing is covered along with the WAL, the checkpoint and the reads.
  EXPECT_EQ(cipher_key_derivations() - before, 1u);
  {
    Connection c(db, kCipherVfsName, kKey);
    ASSERT_TRUE(same_dump(c.run(dump_sql()).rows, expected_dump()));
  }
  // The second open adds one derivation of its own; the key is not carried over from the closed
  // connection.
  EXPECT_EQ(cipher_key_derivations() - before, 2u);
}

TEST_F(CodecTest, WithoutKeyTheFileIsPlainSqlite) {
  const std::string db = dir_.file("plain.db");
  {
    Connection c(db, kCipherVfsName, "");
    ASSERT_EQ(c.run("CREATE TABLE t(x); INSERT INTO t VALUES (42);").code, SQLITE_OK);
  }
  // A null VFS name selects SQLite's default, so this read runs without the cipher VFS.
  Connection plain(db, nullptr, "");
  EXPECT_EQ(plain.run("SELECT x FROM t;").rows, "42\n");
  // With a key, the plain file is refused and not quietly read as it is.
  Connection keyed(db, kCipherVfsName, kKey);
  EXPECT_EQ(keyed.run("SELECT x FROM t;").code, SQLITE_NOTADB);
}

}  // namespace
}  // namespace vellicor::codec_test
