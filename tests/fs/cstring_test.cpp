// cString's observable block rules: empty strings share one text, every change makes a new
// exact-size block, and the shared text is never written; DuplicateString's copies.
#include "fs/cstring.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CString, EmptyStringsShareOneText) {
  cString a, b, fromNull(nullptr), fromEmpty("");
  EXPECT_EQ(a.Str(), b.Str());
  EXPECT_EQ(a.Str(), fromNull.Str());
  EXPECT_EQ(a.Str(), fromEmpty.Str());
  EXPECT_TRUE(a.IsEmpty());

  cString text("abc");
  text.Clear();
  EXPECT_EQ(text.Str(), a.Str());
  text.Assign("x");
  text.Assign(nullptr);
  EXPECT_EQ(text.Str(), a.Str());
}

TEST(CString, EmptyStringAppendedToNeverWritesTheSharedText) {
  cString empty, s;
  s.Append("");
  EXPECT_EQ(s.Str(), empty.Str());
  s.Append('q');
  EXPECT_STREQ(s.Str(), "q");
  EXPECT_NE(s.Str(), empty.Str());
  EXPECT_STREQ(empty.Str(), "");
}

TEST(CString, AppendReplacesTheBlockEvenForEmptyText) {
  cString s("dir");
  const char* before = s.Str();
  s.Append("");
  // The new block is made while the old one still lives, so the two addresses must differ.
  EXPECT_NE(s.Str(), before);
  EXPECT_STREQ(s.Str(), "dir");
  s.Append("/sub").Append('/').Append("f.htm");
  EXPECT_STREQ(s.Str(), "dir/sub/f.htm");
  s.Append(static_cast<const char*>(nullptr));
  EXPECT_STREQ(s.Str(), "dir/sub/f.htm");
}

TEST(CString, AssignOwnTextChangesNothing) {
  cString s("path");
  const char* before = s.Str();
  s.Assign(s.Str());
  EXPECT_EQ(s.Str(), before);
  EXPECT_STREQ(s.Str(), "path");
}

TEST(CString, ShortenedInPlaceThenAppended) {
  cString s("dir/file.htm");
  s.Str()[3] = '\0';
  EXPECT_STREQ(s.Str(), "dir");
  s.Append("/x");
  EXPECT_STREQ(s.Str(), "dir/x");
}

TEST(DuplicateString, CopiesIntoNewBlocks) {
  const char* source = "index.htm";
  char* copy = DuplicateString(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_STREQ(copy, source);
  delete[] copy;

  char* empty = DuplicateString(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  delete[] empty;

  // A span: exactly its characters, terminated.
  char* part = DuplicateString("src=a.gif", 3);
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "src");
  delete[] part;
}

}  // namespace
