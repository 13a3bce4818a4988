// Reading a source whole: every byte in order whatever the pieces asked for, read or moved to
// another file, the block read ahead first, and the end found from the size the file had when it was opened.
#include "walk/source_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "test_support/find_record.h"
#include "test_support/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

// The bytes of size n, each telling its place.
std::string Bytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

// Everything source gives in reads of piece bytes; reads stop at the end or a failure.
std::string ReadAll(cSourceFile& source, DWORD piece) {
  std::string all, buffer(piece, '\0');
  DWORD got = 0;
  while (source.Read(&buffer[0], piece, got) && got > 0) all.append(buffer.data(), got);
  return all;
}

// Everything source gives moved to a new file at path in moves of piece bytes, read back.
std::string MoveAll(cSourceFile& source, DWORD piece, const std::string& path) {
  HANDLE to = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(to, INVALID_HANDLE_VALUE) << path;
  DWORD moved = 0;
  while (source.MoveTo(to, piece, moved) && moved > 0) {
  }
  CloseHandle(to);
  return ReadBytes(path);
}

void AppendBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

TEST(SourceFile, ReadsEveryByteInAnyPieces) {
  const size_t block = cSourceFile::kFirstBlockSize;
  const size_t sizes[] = {0, 1, 3, 4, 5, 4096, block - 1, block, block + 1, 3 * block + 7};
  const DWORD pieces[] = {1, 4, 4093, static_cast<DWORD>(block)};
  ScopedTempDir temp;
  for (size_t size : sizes) {
    const std::string path = temp.File("f" + std::to_string(size));
    WriteBytes(path, Bytes(size));
    for (DWORD piece : pieces) {
      if (size > 10000 && piece < 4000) continue;  // long enough already in bigger pieces
      for (int way = 0; way < 8; ++way) {
        bool ahead = (way & 1) != 0, moved = (way & 2) != 0, listed = (way & 4) != 0;
        cSourceFile source;
        ASSERT_TRUE(listed ? source.Open(path.c_str(), Found(path)) : source.Open(path.c_str()))
            << size;
        EXPECT_EQ(source.Opened().nFileSizeLow, size);
        if (ahead) {
          ASSERT_TRUE(source.ReadFirstBlock());
          EXPECT_EQ(std::string(source.FirstBytes(), source.FirstSize()),
                    Bytes(size).substr(0, block));
        }
        std::string all = moved ? MoveAll(source, piece, temp.File("copy")) : ReadAll(source, piece);
        EXPECT_EQ(all, Bytes(size)) << size << " bytes in pieces of " << piece
                                    << (ahead ? ", read ahead" : "") << (moved ? ", moved" : "")
                                    << (listed ? ", opened as listed" : "");
      }
    }
  }
}

// A short read that brings the bytes read to the size the file had when opened is the end; a
// size that went wrong meanwhile (a file that grew) costs the one read more that finds the end.
// Either way the status after reading shows the change.
TEST(SourceFile, TheEndComesFromTheSizeWhenOpened) {
  struct Case {
    const char* what;
    bool grownBeforeReading;  // the bytes are appended after the open, before the first read
    std::string read;         // what the reads give
  };
  const Case cases[] = {
      {"grown after its end was read", false, "12345"},
      {"grown before it was read", true, "12345678"},
  };
  for (const Case& c : cases) for (bool listed : {false, true}) {
    ScopedTempDir temp;
    const std::string path = temp.File("page.htm");
    WriteBytes(path, "12345");
    cSourceFile source;
    // Opened as listed, the size is the listing's: more than that is a file that grew.
    ASSERT_TRUE(listed ? source.Open(path.c_str(), Found(path)) : source.Open(path.c_str()))
        << c.what;
    if (c.grownBeforeReading) AppendBytes(path, "678");
    char buffer[16];
    DWORD got = 0;
    ASSERT_TRUE(source.Read(buffer, sizeof buffer, got)) << c.what;
    std::string read(buffer, got);
    if (!c.grownBeforeReading) AppendBytes(path, "678");
    read += ReadAll(source, sizeof buffer);
    EXPECT_EQ(read, c.read) << c.what << (listed ? ", opened as listed" : "");
    // The status now, with the identity the listing did not give, also once the growth had the
    // file confirmed on the way.
    BY_HANDLE_FILE_INFORMATION now, own;
    ASSERT_TRUE(source.StatusNow(now)) << c.what;
    EXPECT_EQ(now.nFileSizeLow, 8u) << c.what;
    EXPECT_FALSE(source.Refused()) << c.what;
#ifdef _WIN32
    const bool spared = false;  // a Windows listing does not say what a name opens
#else
    const bool spared = listed;
#endif
    EXPECT_EQ(source.HasListedStatus(), spared) << c.what;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(GetFileInformationByHandle(handle, &own));
    CloseHandle(handle);
    EXPECT_EQ(now.nFileIndexLow, own.nFileIndexLow) << c.what;
    EXPECT_EQ(now.nFileIndexHigh, own.nFileIndexHigh) << c.what;
    EXPECT_EQ(now.dwVolumeSerialNumber, own.dwVolumeSerialNumber) << c.what;
  }
}

TEST(SourceFile, OpensOrdinaryFilesOnly) {
  ScopedTempDir temp;
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  cSourceFile source;
  EXPECT_FALSE(source.Open(temp.File("dir").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(source.Open(temp.File("missing.htm").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(source.Handle(), INVALID_HANDLE_VALUE);
}

#ifndef _WIN32
// A pipe put where a listed file was, with more bytes waiting in it than the file was listed with:
// what is read of it stops past the listed size, at the latest one block on, with the pipe
// refused as no ordinary file, as the open of a pipe is; without more it is refused once read.
TEST(SourceFile, APipePutWhereAListedFileWasIsNeverReadOn) {
  const size_t block = cSourceFile::kFirstBlockSize;
  for (size_t waiting : {size_t(0), size_t(3), block}) {
    ScopedTempDir temp;
    const std::string path = temp.File("page.htm");
    WriteBytes(path, "<p>listed\n");
    WIN32_FIND_DATA listed = Found(path);
    ASSERT_EQ(remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    // A writer of its own, so that the pipe holds bytes and never ends.
    int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::string bytes(waiting, 'x');
    if (waiting > 0) {
      ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(waiting));
    }
    cSourceFile source;
    ASSERT_TRUE(source.Open(path.c_str(), listed)) << waiting;
    std::string all(2 * block, '\0');
    size_t taken = 0;
    DWORD got = 0;
    bool failed = false;
    while (!failed && taken < all.size()) {
      failed = !source.Read(&all[taken], static_cast<DWORD>(all.size() - taken), got);
      if (!failed && got == 0) break;
      if (!failed) taken += got;
    }
    EXPECT_LE(taken, listed.nFileSizeLow + block) << waiting;
    BY_HANDLE_FILE_INFORMATION now;
    if (!failed) {
      EXPECT_FALSE(source.StatusNow(now)) << waiting;
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << waiting;
    EXPECT_TRUE(source.Refused()) << waiting;
    close(writer);
  }
}
#endif

}  // namespace
