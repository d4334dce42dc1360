/*
 * Compares file digests with those of the system's sha256sum tool, so the expected values come
 * from an independent implementation. The fixture writes repeatable pseudo-random files of chosen
 * sizes into a temporary directory. Further checks cover hashing a string in memory, the errors
 * for a missing file and for a directory, and the JSON form of a digest.
 */
#include "hash/file_hash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/process/process.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// The tool prints 64 hexadecimal digits followed by the file name, so the first 64 characters are
// the digest.
std::string sha256sum(const fs::path& file) {
  auto run = system_processes().run_captured({"/usr/bin/sha256sum", {file.string()}});
  EXPECT_TRUE(run.ok());
  return run.value().out.substr(0, 64);
}

class FileHash : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, std::size_t size) {
    // The size is the seed, so a given size produces the same bytes on every run and a failure can
    // be repeated.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  testing::TempDir tmp_;
  // Initialised from tmp_, so it must stay declared after it.
  const fs::path dir_ = tmp_.path();
};

TEST_F(FileHash, MatchesSha256sumAcrossBufferBoundaries) {
  // The sizes lie just below, at and just above 1,048,576 bytes, where a chunked read could lose
  // or repeat a byte. The last one needs several chunks and ends in a short one.
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1048575), std::size_t(1048576),
                           std::size_t(1048577), std::size_t(3 * 1048576 + 5)}) {
    fs::path file = write("f" + std::to_string(size), size);
    auto digest = hash_file_sha256(file.string());
    ASSERT_TRUE(digest.ok());
    EXPECT_EQ(digest.value().hash, sha256sum(file)) << size;
    EXPECT_EQ(digest.value().size_bytes, size);
  }
  // The known SHA-256 of empty input, which checks the result without the tool.
  EXPECT_EQ(hash_file_sha256(write("empty", 0).string()).value().hash,
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const fs::path bytes = write("bytes", 1048577);
  std::ifstream in(bytes, std::ios::binary);
  EXPECT_EQ(sha256_hex(std::string(std::istreambuf_iterator<char>(in), {})), sha256sum(bytes));
}

TEST_F(FileHash, Failures) {
  std::string missing = (dir_ / "none.mp4").string();
  EXPECT_EQ(hash_file_sha256(missing).error(),
            app_error_with_params("VIDEO.HASH_FAILED", "打开文件失败: No such file or directory (os error 2)",
                                  json{{"path", missing}}));
  // On Linux a directory can be opened for reading but not read, so the error comes from the
  // second step and carries the read message.
  EXPECT_EQ(hash_file_sha256(dir_.string()).error(),
            app_error_with_params("VIDEO.HASH_FAILED", "读取文件失败: Is a directory (os error 21)",
                                  json{{"path", dir_.string()}}));
}

TEST_F(FileHash, ReplyObject) {
  // The byte count appears as "sizeBytes", and comparing the dump fixes the key order too.
  EXPECT_EQ(file_digest_json(FileDigest{"ab", 3, 4}).dump(), R"({"hash":"ab","sizeBytes":3,"ms":4})");
}

}  // namespace
}  // namespace vellicor
