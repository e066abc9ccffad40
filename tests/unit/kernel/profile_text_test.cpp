// The profile text parser: reading, in-place edits, placement of new keys and sections, line
// endings, deletions, and malformed text kept byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/profile_text.h"

namespace {

// Parses the text, makes one edit that must be accepted and returns the whole result, so tests can
// compare every byte and not only the changed line.
std::string afterSet(const std::string& before, const char* section, const char* key, const char* value) {
  ProfileText text(before);
  EXPECT_TRUE(text.setValue(section, key, value));
  return text.bytes();
}

TEST(ProfileText, ReadsMatchSectionsAndKeysRegardlessOfCaseAndTrimBlanks) {
  const ProfileText text(
      "; leading comment=1\n"
      "[ScreenSaver.KAVRIN]\n"
      "WAVE=1\n"
      "  PWProtected  =\t 0 \t\n"
      "Empty=\n"
      "Quoted=\"a b\"\n"
      "[ ScreenSaver ]\n"
      "Password=k=iC\n"
      "WAVE=7\n");
  // Blanks inside the brackets and around keys and values are dropped, while quotes stay part of
  // the value.
  EXPECT_EQ(text.value("screensaver.kavrin", "wave"), "1");
  EXPECT_EQ(text.value("SCREENSAVER.KAVRIN", "pwprotected"), "0");
  // The name asked for is trimmed as well, not only the one in the text.
  EXPECT_EQ(text.value("ScreenSaver.KAVRIN", " WAVE "), "1");
  EXPECT_EQ(text.value("ScreenSaver.KAVRIN", "Empty"), "");
  EXPECT_EQ(text.value("ScreenSaver.KAVRIN", "Quoted"), "\"a b\"");
  EXPECT_EQ(text.value("screensaver", "password"), "k=iC");  // split at the first '='
  EXPECT_EQ(text.value("ScreenSaver", "WAVE"), "7");
  EXPECT_EQ(text.value("ScreenSaver.KAVRIN", "Password"), std::nullopt);
  // A section name that is only the beginning of another does not match it.
  EXPECT_EQ(text.value("ScreenSaver.KAVRI", "WAVE"), std::nullopt);
  EXPECT_EQ(text.value("ScreenSaver.KAVRIN", "; leading comment"), std::nullopt);
  // Keys come in text order with their own spelling. They are views, so the list is only usable
  // while the text they point into exists.
  EXPECT_EQ(text.keys("screensaver.kavrin"), (std::vector<std::string_view>{"WAVE", "PWProtected", "Empty", "Quoted"}));
  EXPECT_TRUE(text.keys("Missing").empty());
}

// Both ends of the letters fold: 'A' and 'Z' against 'a' and 'z', in sections and keys.
TEST(ProfileText, NamesFoldFromAToZ) {
  const ProfileText text("[Az]\nzA=1\n");
  EXPECT_EQ(text.value("aZ", "Za"), "1");
  EXPECT_EQ(text.value("AZ", "ZA"), "1");
  EXPECT_EQ(text.value("az", "za"), "1");
}

TEST(ProfileText, TheFirstOfDuplicateSectionsAndKeysIsReadAndWritten) {
  const std::string before = "[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n";
  ProfileText text(before);
  // A repeated section is not merged with the first one: j stands only in the second, so it is not
  // found.
  EXPECT_EQ(text.value("A", "k"), "1");
  EXPECT_EQ(text.value("A", "j"), std::nullopt);  // only the first section counts
  EXPECT_EQ(afterSet(before, "a", "K", "9"), "[A]\nk=9\nk=2\n[a]\nk=3\nj=4\n");
}

TEST(ProfileText, ALastLineCutOffAfterItsCarriageReturnEndsThere) {
  ProfileText text("[S]\r\nk=1\r\nv=abc\r");
  // The final CR counts as the start of a line ending, not as part of the value, although bytes()
  // still returns it.
  EXPECT_EQ(text.value("S", "v"), std::optional<std::string_view>("abc"));
  EXPECT_EQ(text.bytes(), "[S]\r\nk=1\r\nv=abc\r") << "unchanged, byte for byte";
  ASSERT_TRUE(text.setValue("S", "n", "2"));
  // Only the missing LF is added before the new line; a full CRLF would leave two CRs after abc.
  EXPECT_EQ(text.bytes(), "[S]\r\nk=1\r\nv=abc\r\nn=2\r\n");
  EXPECT_EQ(ProfileText(text.bytes()).value("S", "v"), std::optional<std::string_view>("abc"));

  // In a file of bare line feeds the cut-off CR keeps its byte; only the LF is added.
  ProfileText lf("[S]\nv=abc\r");
  ASSERT_TRUE(lf.setValue("S", "n", "2"));
  // The new line ends in a bare LF like the first line, even though the line above it now ends in
  // CRLF.
  EXPECT_EQ(lf.bytes(), "[S]\nv=abc\r\nn=2\n");
}

TEST(ProfileText, EditsChangeOnlyTheirLine) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  const std::string others =
      "; settings of every saver\r\n"
      "[Other]\r\n"
      "x = 1 ; not a comment\r\n"
      "\r\n";
  // Replacing keeps everything up to the value and the line's own ending, or its lack of one, but
  // drops blanks after the old value. A new key follows the section's last key, or its header when
  // there is none. A new section is set off by one blank line unless the text is empty or already
  // ends with one. The value with a line break is cut there, so it cannot add a section of its
  // own.
  const Case cases[] = {
      {"replace keeps the key's spelling and spacing", "[S]\n  Wave =  0  \nb=2\n", "s", "WAVE", "1",
       "[S]\n  Wave =  1\nb=2\n"},
      {"replace an empty value", "[S]\nk=\n", "S", "k", "v", "[S]\nk=v\n"},
      {"new key after the last key, before a comment and blank lines", "[A]\na=1\n; about B\n\n\n[B]\nb=2\n", "A", "z",
       "9", "[A]\na=1\nz=9\n; about B\n\n\n[B]\nb=2\n"},
      {"new key in a section without keys", "[A]\n\n[B]\n", "A", "z", "9", "[A]\nz=9\n\n[B]\n"},
      {"new key in the last section", "[A]\na=1\n", "A", "b", "2", "[A]\na=1\nb=2\n"},
      {"new section at the end, after a blank line", "[A]\na=1\n", "N", "k", "v", "[A]\na=1\n\n[N]\nk=v\n"},
      {"new section after trailing blank lines", "[A]\na=1\n\n", "N", "k", "v", "[A]\na=1\n\n[N]\nk=v\n"},
      {"new section in an empty file", "", "N", "k", "v", "[N]\nk=v\n"},
      {"no final newline: new key", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n"},
      {"no final newline: replaced value", "[A]\na=1", "A", "a", "2", "[A]\na=2"},
      {"no final newline: new section", "[A]\na=1", "N", "k", "v", "[A]\na=1\n\n[N]\nk=v\n"},
      {"CRLF stays CRLF", others + "[S]\r\nk=1\r\n", "S", "n", "2", others + "[S]\r\nk=1\r\nn=2\r\n"},
      {"CRLF new section", others, "N", "k", "v", others + "[N]\r\nk=v\r\n"},
      {"CRLF replaced value", others + "[S]\r\nk=1\r\n", "S", "k", "22", others + "[S]\r\nk=22\r\n"},
      {"a value is cut at a line break", "[S]\n", "S", "k", "one\r\n[Evil]\n", "[S]\nk=one\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(afterSet(c.before, c.section, c.key, c.value), c.after);
  }
}

TEST(ProfileText, NamesThatAFileLineCannotHoldAreRefused) {
  const std::string before = "[S]\nk=1\n";
  // Written out, these names would read back as something else: "a=b" would split at its '=', ";k"
  // would be a comment, "[k" would look like a section line, and a line break would start a new
  // line.
  const std::pair<const char*, const char*> refused[] = {
      {"S", "a=b"}, {"S", ""}, {"S", "  "}, {"S", ";k"}, {"S", "[k"}, {"S", "k\nj"},
      {"", "k"},    {"S]", "k"}, {"S\r\n", "k"},
  };
  for (const auto& [section, key] : refused) {
    SCOPED_TRACE(std::string(section) + " / " + key);
    ProfileText text(before);
    EXPECT_FALSE(text.setValue(section, key, "v"));
    // A refused edit leaves no partial change, such as an added section header.
    EXPECT_EQ(text.bytes(), before);
  }
}

TEST(ProfileText, DeletionsRemoveEveryMatchAndNothingElse) {
  const std::string before =
      "top=1\n"
      "[A]\n"
      "k=1\n"
      "; about k\n"
      "K = 2\n"
      "j=3\n"
      "\n"
      "[B]\n"
      "k=4\n"
      "[a]\n"
      "k=5\n";
  {
    ProfileText text(before);
    // Deleting reaches further than reading: it takes both spellings in [A] and the k in the later
    // [a]. If only the first match went, "K = 2" would become the value read next.
    text.removeKey("a", "k");
    EXPECT_EQ(text.bytes(), "top=1\n[A]\n; about k\nj=3\n\n[B]\nk=4\n[a]\n");
    EXPECT_EQ(text.value("A", "k"), std::nullopt);
  }
  {
    ProfileText text(before);
    // The section goes with its comments and blank lines up to the next header, and so does the
    // second [a]. The line before the first header stays.
    text.removeSection("A");
    EXPECT_EQ(text.bytes(), "top=1\n[B]\nk=4\n");
  }
  {
    ProfileText text(before);
    text.removeKey("A", "missing");
    text.removeKey("Missing", "k");
    text.removeSection("Missing");
    // Removing something absent is not an error and changes no byte.
    EXPECT_EQ(text.bytes(), before);
  }
}

TEST(ProfileText, MalformedTextReadsWithoutFaultAndSurvivesEditsByteForByte) {
  struct Case {
    const char* name;
    std::string junk;  // lines the parser cannot read; they go before a readable section
  };
  const std::string hugeLine(1 << 20, 'q');
  // The first string has an explicit length of 14 because it contains NUL bytes. In the case
  // without ']' the line must not open section A, or k would read as "junk" instead of 1.
  const Case cases[] = {
      {"binary junk with NUL bytes", std::string("\x00\xff\x01\x7f=\x00junk\n\xfe\xfe\n", 14)},
      {"lines without '='", "just words\n  \t \nno equals here\n"},
      {"a section line without ']'", "[A\nk=junk\n"},
      {"a 1 MiB line", hugeLine + "\n"},
      {"a 1 MiB value in another section", "[Big]\nk=" + hugeLine + "\n"},
      {"a lone CR and an empty key", "lone \r inside\n=nokey\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The readable part ends without a newline, so adding n below must first end the j line, while
    // replacing k touches neither the junk nor that ending.
    const std::string before = c.junk + "[A]\nk=1\n[B]\nj=2";
    ProfileText text(before);
    EXPECT_EQ(text.bytes(), before);
    EXPECT_EQ(text.value("A", "k"), "1");
    EXPECT_EQ(text.value("B", "j"), "2");
    ASSERT_TRUE(text.setValue("A", "k", "3"));
    ASSERT_TRUE(text.setValue("B", "n", "4"));
    EXPECT_EQ(text.bytes(), c.junk + "[A]\nk=3\n[B]\nj=2\nn=4\n");
  }
}

}  // namespace
