// The profile calls on real files: the integer rule, string reads, deletions, the system
// folder, modes, failed writes, writes through symbolic links, and concurrent and killed
// writers.
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/profile.h"
#include "platform/kernel/profile_memory.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  // The old value is copied into a string, because the pointer from getenv may no longer hold once
  // setenv changes the variable.
  explicit ScopedVariable(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
  }
  ~ScopedVariable() {
    // An empty optional means the variable was not set at all, which is put back as unset and not
    // as an empty value.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
  void unset() { unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object. The fixture passes string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Reads in binary, so CRLF and NUL bytes come back as stored. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Makes missing parent folders and replaces the whole content without going through the profile
// calls. The stream is a temporary, so the file is flushed and closed when the function returns.
void writeBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// stat follows symbolic links, so for a link this is the mode of the file it names. 0xFFFF lies
// above the 07777 mask and can therefore never equal a real mode.
unsigned modeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0xFFFFu;
}

// Runs body in a child process; its exit status, or -1 when it did not exit normally.
int inChild(const std::function<int()>& body) {
  // _exit leaves without running the parent's exit handlers or flushing its copied stream buffers
  // a second time. A failed EXPECT inside the body would be lost with the child, so a body must
  // report through its return value.
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `size` is the buffer size given to the call, terminator included. The result is cut by the
// returned count and not at the first NUL, so a wrong count shows up as missing text or as extra
// NUL or '#' bytes.
std::string readString(const char* section, const char* key, const std::string& file, int size = 256) {
  std::string buffer(std::size_t(size), '#');
  int copied = GetPrivateProfileString(section, key, "(default)", buffer.data(), size, file.c_str());
  return buffer.substr(0, std::size_t(copied));
}

// Each test gets its own root folder, with both variables that decide the settings folder pointing
// into it, so the user's real settings are never touched. TearDown removes the files before the
// members are destroyed, and only then do the variables get their old values back.
class ProfileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavrin-kernel-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards. It makes the
    // folder with mode 0700, hence the chmod below.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    chmod(root.c_str(), 0755);  // lets an unprivileged child reach the files below
    xdg.set(root + "/config");
    home.set(root + "/home");
    // Neither this folder nor the file is created here: some tests check that the first write
    // makes them.
    folder = root + "/config/kavrin";
    control = folder + "/control.ini";
  }
  void TearDown() override { fs::remove_all(root); }

  ScopedVariable xdg{"XDG_CONFIG_HOME"};
  ScopedVariable home{"HOME"};
  std::string root;
  std::string folder;
  std::string control;
};

TEST_F(ProfileFiles, GetPrivateProfileIntReadsLeadingDigitsWrappedToSixteenBits) {
  struct Case {
    const char* value;  // nullptr: no such key
    UINT expected;
  };
  // The number is the run of digits at the start, with an optional minus directly before it, taken
  // modulo 65536. So 70000 gives 70000 - 65536 = 4464 and -12x gives 65536 - 12 = 65524. A plus
  // sign, or a space after the minus, ends the number before it starts and gives 0. Only a missing
  // key gives the default; a present but empty value gives 0.
  const Case cases[] = {
      {"1", 1},         {"0", 0},          {"12abc", 12},    {"abc", 0},     {"", 0},
      {"   42   ", 42}, {"007", 7},        {"65535", 65535}, {"65536", 0},   {"70000", 4464},
      {"-1", 65535},    {"-12x", 65524},   {"-", 0},         {"- 5", 0},     {"+5", 0},
      {"0x10", 0},      {"4 2", 4},        {nullptr, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    // The missing case still writes section [S] with another key, so it is the key that is missing
    // and not the section.
    writeBytes(control, c.value ? std::string("[S]\nN=") + c.value + "\n" : "[S]\nOther=5\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "N", 77, "control.ini"), c.expected);
  }
  EXPECT_EQ(GetPrivateProfileInt("Missing", "N", 3, "control.ini"), 3u);
  // The default is cut to sixteen bits as well: -1 comes back as 65535.
  EXPECT_EQ(GetPrivateProfileInt("S", "N", -1, "missing.ini"), 65535u);
  EXPECT_EQ(GetPrivateProfileInt(nullptr, "N", 4, "control.ini"), 4u);
}

TEST_F(ProfileFiles, GetPrivateProfileStringCutsToSizeAndFallsBackToTheDefault) {
  // The bytes 0x82 0xA0 are one double-byte character. The spaces around '=' and at the end of the
  // line are not part of the value, so five bytes remain.
  writeBytes(control, "[ScreenSaver]\nPassword = k\x82\xa0iC \n[Empty]\nKey=\n");
  EXPECT_EQ(readString("screensaver", "PASSWORD", control), "k\x82\xa0iC");
  // Size 5 leaves 4 bytes beside the terminator: k, the two-byte character and i. Size 3 leaves 2,
  // which would end in the middle of the character, so only k is returned.
  EXPECT_EQ(readString("ScreenSaver", "Password", control, 5), "k\x82\xa0i");
  EXPECT_EQ(readString("ScreenSaver", "Password", control, 3), "k");  // the character stays whole
  EXPECT_EQ(readString("ScreenSaver", "Password", control, 1), "");
  EXPECT_EQ(readString("Empty", "Key", control), "");  // present but empty: not the default
  EXPECT_EQ(readString("ScreenSaver", "Missing", control), "(default)");
  EXPECT_EQ(readString("ScreenSaver", "Password", "nowhere.ini"), "(default)");
  // The default is cut to the buffer like a stored value: size 5 keeps four bytes of it.
  EXPECT_EQ(readString("ScreenSaver", "Missing", control, 5), "(def");

  char buffer[8] = "#######";
  // A null default counts as an empty one, and the buffer still gets its terminator.
  EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Missing", nullptr, buffer, 8, "control.ini"), 0);
  EXPECT_STREQ(buffer, "");
  // With size 0 there is no room even for the terminator, and the count must be 0.
  EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, 0, "control.ini"), 0);
}

TEST_F(ProfileFiles, ANullKeyListsTheSectionsKeys) {
  writeBytes(control, "[S]\nWAVE=1\n; note\nPWProtected=0\n[T]\nx=1\n");
  std::string buffer(32, '#');
  // Each key is followed by a NUL and the list by one more. The count leaves out only that last
  // one: 4 + 1 for WAVE and 11 + 1 for PWProtected make 17. The section name matches without
  // regard to case, and the comment line is no key.
  EXPECT_EQ(GetPrivateProfileString("s", nullptr, "", buffer.data(), 32, "control.ini"), 17);
  EXPECT_EQ(buffer.substr(0, 18), std::string("WAVE\0PWProtected\0\0", 18));

  buffer.assign(32, '#');
  // A list that does not fit is cut to size - 2 bytes so that both closing NULs still fit: 6 bytes
  // of list, then two NULs fill the 8. The '#' at index 8 shows that nothing was written past the
  // size.
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer.data(), 8, "control.ini"), 6);
  EXPECT_EQ(buffer.substr(0, 9), std::string("WAVE\0P\0\0#", 9));

  buffer.assign(32, '#');
  // The default "x" is not used for a list: a missing section gives an empty one.
  EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "x", buffer.data(), 32, "control.ini"), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(ProfileFiles, WritesReplaceOnlyWhatTheyChange) {
  // The section and the key are spelled in another case than in the calls below, so a lookup that
  // respects case would append duplicates instead of changing these lines.
  const std::string before =
      "; Screen savers\r\n"
      "[ScreenSaver]\r\n"
      "Password=k=iC\r\n"
      "\r\n"
      "[screensaver.kavrin]\r\n"
      "wave = 0   ; kept?\r\n"
      "Other=x\r\n"
      "\r\n"
      "[Tail]\r\n"
      "z=1\r\n";
  writeBytes(control, before);
  ASSERT_EQ(WritePrivateProfileString("ScreenSaver.KAVRIN", "PWProtected", "1", "control.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("ScreenSaver.KAVRIN", "WAVE", "1", "control.ini"), TRUE);
  ASSERT_EQ(WritePrivateProfileString("New", "k", "v", "control.ini"), TRUE);
  // A changed line keeps its key's spelling and the spaces around '=', but everything after them
  // is replaced, including the "; kept?" that looks like a comment. A new key goes after the
  // section's last line that is not blank, and a new section goes to the end after a blank line.
  // Added lines take the file's CRLF endings.
  EXPECT_EQ(readBytes(control),
            "; Screen savers\r\n"
            "[ScreenSaver]\r\n"
            "Password=k=iC\r\n"
            "\r\n"
            "[screensaver.kavrin]\r\n"
            "wave = 1\r\n"
            "Other=x\r\n"
            "PWProtected=1\r\n"
            "\r\n"
            "[Tail]\r\n"
            "z=1\r\n"
            "\r\n"
            "[New]\r\n"
            "k=v\r\n");
  EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.KAVRIN", "WAVE", 0, "control.ini"), 1u);
}

TEST_F(ProfileFiles, MalformedFilesReadAndKeepEveryLineThroughAWrite) {
  struct Case {
    const char* name;
    // A std::string and not a C string, because the first case holds NUL bytes. Its explicit
    // length of 16 keeps them: four lines of four bytes each.
    std::string bytes;
    std::string after;  // the file after setting [S] k=2
  };
  const std::string huge(1 << 20, 'x');
  // A header without ']' opens no section, so the key of the later, complete [S] is the one
  // changed. A missing final newline stays missing when the last line is changed, but one is added
  // when a new section has to follow.
  const Case cases[] = {
      {"NUL bytes and binary junk", std::string("\x00\x01\xff\n[S]\nk=1\n\x00=\x00\n", 16),
       std::string("\x00\x01\xff\n[S]\nk=2\n\x00=\x00\n", 16)},
      {"no final newline", "[S]\nj=0\nk=1", "[S]\nj=0\nk=2"},
      {"lines without '=' and a section without ']'", "[S\nnothing\n[S]\nk=1\nwords\n",
       "[S\nnothing\n[S]\nk=2\nwords\n"},
      {"a 1 MiB line", huge + "\n[S]\nk=1\n", huge + "\n[S]\nk=2\n"},
      {"CRLF", "[S]\r\nk=1\r\n;c\r\n", "[S]\r\nk=2\r\n;c\r\n"},
      {"only junk", "\xfe\xfe\xfe", "\xfe\xfe\xfe\n\n[S]\nk=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(control, c.bytes);
    // The results of these two reads are not checked. They only have to get through the malformed
    // bytes without crashing or hanging.
    GetPrivateProfileInt("S", "k", 0, "control.ini");
    readString("S", nullptr, control);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
    EXPECT_EQ(readBytes(control), c.after);
  }
}

TEST_F(ProfileFiles, ANullValueDeletesTheKeyAndANullKeyTheSection) {
  writeBytes(control, "[A]\nk=1\nj=2\n[B]\nk=3\n");
  // Deletion also finds names without regard to case, and the section header stays while other
  // keys remain.
  EXPECT_EQ(WritePrivateProfileString("a", "K", nullptr, "control.ini"), TRUE);
  EXPECT_EQ(readBytes(control), "[A]\nj=2\n[B]\nk=3\n");
  EXPECT_EQ(WritePrivateProfileString("b", nullptr, nullptr, "control.ini"), TRUE);
  EXPECT_EQ(readBytes(control), "[A]\nj=2\n");
  EXPECT_EQ(GetPrivateProfileInt("B", "k", 9, "control.ini"), 9u);
  // Deleting from a file that does not exist succeeds and creates nothing.
  EXPECT_EQ(WritePrivateProfileString("A", "k", nullptr, "other.ini"), TRUE);
  EXPECT_FALSE(fs::exists(folder + "/other.ini"));
  EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", "control.ini"), FALSE);
  // A key containing '=' could never be read back, because the line would split at its first '='.
  // The call refuses it, as it does a null section, and the file stays as it was.
  EXPECT_EQ(WritePrivateProfileString("A", "k=", "v", "control.ini"), FALSE);
  EXPECT_EQ(readBytes(control), "[A]\nj=2\n");
}

TEST_F(ProfileFiles, TheSystemFolderComesFromXdgConfigHomeAndIsPrivate) {
  ASSERT_EQ(WritePrivateProfileString("S", "k", "v", "control.ini"), TRUE);
  EXPECT_EQ(readBytes(control), "[S]\nk=v\n");
  // The folder and the file did not exist before the write, so these are the modes the write
  // itself gives them.
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(control), 0600u);

  // A file that was readable by others becomes private with its next write.
  chmod(control.c_str(), 0644);
  ASSERT_EQ(WritePrivateProfileString("S", "k", "w", "control.ini"), TRUE);
  EXPECT_EQ(modeOf(control), 0600u);
  // File names without a folder do not tell case apart, from A to Z.
  EXPECT_EQ(readString("S", "k", "CONTROL.INI"), "w");
  // A and Z are the two ends of the range that is lowered, so an off-by-one in the range check
  // would leave one of them in upper case.
  ASSERT_EQ(WritePrivateProfileString("S", "k", "v", "AZ.INI"), TRUE);
  EXPECT_EQ(readBytes(folder + "/az.ini"), "[S]\nk=v\n");
  EXPECT_EQ(readString("S", "k", "aZ.ini"), "v");
}

TEST_F(ProfileFiles, WithoutAnAbsoluteXdgConfigHomeTheFolderIsUnderHome) {
  // An empty, a relative and an unset variable all have to lead to the folder under HOME.
  for (const char* setting : {static_cast<const char*>(""), "relative/config", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(setting ? setting : "(unset)");
    if (setting) {
      xdg.set(setting);
    } else {
      xdg.unset();
    }
    // The previous round's file is removed, otherwise it could make this round pass without a
    // write.
    fs::remove_all(root + "/home");
    ASSERT_EQ(WritePrivateProfileString("S", "k", "v", "control.ini"), TRUE);
    EXPECT_EQ(readBytes(root + "/home/.config/kavrin/control.ini"), "[S]\nk=v\n");
    EXPECT_EQ(modeOf(root + "/home/.config/kavrin"), 0700u);
    EXPECT_EQ(readString("S", "k", "control.ini"), "v");
  }
  EXPECT_FALSE(fs::exists(root + "/config"));
}

TEST_F(ProfileFiles, ANameWithAFolderIsUsedAsGiven) {
  // The mixed case in the name matters: a path with a folder must not be lowered as a bare name
  // is.
  const std::string given = root + "/elsewhere/Settings.INI";
  // The folder of a given path is not created.
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", given.c_str()), FALSE);
  fs::create_directories(root + "/elsewhere");
  EXPECT_EQ(WritePrivateProfileString("S", "k", "v", given.c_str()), TRUE);
  EXPECT_EQ(readBytes(given), "[S]\nk=v\n");
  EXPECT_EQ(readString("S", "k", given), "v");
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ProfileFiles, AFailedWriteReturnsFalseAndLeavesTheOldFileWhole) {
  const std::string before = "[S]\nk=old\n";
  // The two files fail for different reasons. In `locked` the folder allows no new entry, so no
  // replacement can be put beside the old file. In `open` a replacement could be made, but the old
  // lines cannot be read, and writing anyway would lose them.
  const std::string locked = root + "/locked/control.ini";      // folder not writable
  const std::string unreadable = root + "/open/control.ini";    // file not readable
  writeBytes(locked, before);
  writeBytes(unreadable, before);
  chmod(locked.c_str(), 0644);
  chmod((root + "/locked").c_str(), 0555);
  chmod((root + "/open").c_str(), 0777);
  chmod(unreadable.c_str(), 0);

  // Giving up root cannot be undone, so it is done in a child. The groups go before the user id,
  // because after setuid the process may no longer change them. Exit code 90 tells a failed drop
  // of privileges apart from a write that wrongly succeeded.
  int result = inChild([&] {
    // Root writes anywhere, so the child gives up its privileges first.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 90;
    BOOL first = WritePrivateProfileString("S", "k", "new", locked.c_str());
    BOOL second = WritePrivateProfileString("S", "k", "new", unreadable.c_str());
    return first == FALSE && second == FALSE ? 0 : 1;
  });
  // The modes are put back before the checks, so that the files can be read and TearDown can
  // remove them.
  chmod((root + "/locked").c_str(), 0755);
  chmod(unreadable.c_str(), 0600);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readBytes(locked), before);
  EXPECT_EQ(readBytes(unreadable), before);
}

TEST_F(ProfileFiles, SomethingOtherThanAFileUnderItsNameReadsAsMissingAndIsNotWritten) {
  fs::create_directories(folder);
  ASSERT_EQ(mkfifo(control.c_str(), 0600), 0);
  // A FIFO with no writer would block a plain open and read forever.
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", "control.ini"));
  // Replacing the name by a rename would have succeeded and silently turned the FIFO into a
  // regular file.
  EXPECT_TRUE(fs::is_fifo(control));
}

// Reads of a file that was read once and then cannot be read give what it held then; a write
// that worked replaces that memory; a file never read reads as missing.
TEST_F(ProfileFiles, AFileThatCannotBeReadAnyMoreReadsAsItWasLastRead) {
  // The oversized file holds k=0 on purpose: if it were read after all, the result would be 0 and
  // not the remembered 1. The ASSERT in the FIFO case leaves only the lambda, not the test.
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"deleted", [&] { fs::remove(control); }},
      {"a folder", [&] { fs::remove(control); fs::create_directory(control); }},
      {"a FIFO", [&] { fs::remove(control); ASSERT_EQ(mkfifo(control.c_str(), 0600), 0); }},
      {"too large",
       [&] { writeBytes(control, "[S]\nk=0\n" + std::string(kernel::kProfileReadLimit, ';')); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // The memory is kept in the process and would carry over from the round before, so each round
    // starts by forgetting it. Without this the "never there" check below would get an old value.
    kernel::resetProfileMemory();
    fs::remove_all(folder);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u) << "never there: the default";
    writeBytes(control, "[S]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 1u);
    damage();
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 1u);
    EXPECT_EQ(readString("S", "k", "control.ini"), "1");
    // remove_all also takes away the folder made by one of the damages, so the write below starts
    // from no file in every round.
    fs::remove_all(control);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    fs::remove(control);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 2u) << "as the last write left it";
    kernel::resetProfileMemory();
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u) << "forgotten with the reset";
  }
}

TEST_F(ProfileFiles, ReadsTakeAFileUpToTheLimitAndRefuseALargerOne) {
  const std::string head = "[S]\nk=3\n";
  // The padding fills the file to exactly the limit. It starts on its own line with ';', so it is
  // one long comment and adds no key.
  writeBytes(control, head + std::string(kernel::kProfileReadLimit - head.size(), ';'));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 3u);
  EXPECT_EQ(kernel::profileReadFailure(control), std::nullopt);
  // Without the reset, the failed read below would fall back on the remembered k=3 and hide that
  // the file was refused.
  kernel::resetProfileMemory();
  // One byte more than the largest file that is read.
  writeBytes(control, head + std::string(kernel::kProfileReadLimit - head.size() + 1, ';'));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
  EXPECT_NE(kernel::profileReadFailure(control), std::nullopt);
  EXPECT_TRUE(WritePrivateProfileString("S", "j", "1", "control.ini"))
      << "a write still keeps every line of a large file";
  // The file was limit + 1 bytes; the 4 added are "j=1" and one newline. The read limit therefore
  // does not cut what a write carries over.
  EXPECT_EQ(readBytes(control).size(), kernel::kProfileReadLimit + 1 + 4);
}

TEST_F(ProfileFiles, AnUnchangedWriteStillMakesTheFilePrivate) {
  writeBytes(control, "[S]\nk=1\n");
  chmod(control.c_str(), 0644);
  // The value is already 1, so the bytes do not change. A write that returned early for that
  // reason would leave the file readable by others.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "1", "control.ini"));
  EXPECT_EQ(readBytes(control), "[S]\nk=1\n");
  struct stat info {};
  ASSERT_EQ(stat(control.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProfileFiles, AStaleTemporaryFileDoesNotBreakTheNextWrite) {
  writeBytes(control, "[S]\nk=1\n");
  // Stands for what a writer killed halfway could leave: half a file under the temporary name, and
  // read-only, so simply opening it for writing fails for an ordinary user.
  writeBytes(control + ".tmp", "[S]\nk=half");
  chmod((control + ".tmp").c_str(), 0400);
  ASSERT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
  EXPECT_EQ(readBytes(control), "[S]\nk=2\n");
  EXPECT_EQ(modeOf(control), 0600u);
  // The leftover is gone too: the write has used up or removed the temporary name.
  EXPECT_FALSE(fs::exists(control + ".tmp"));
}

// A symbolic link made at `link` holding `text`; a text starting with '/' is taken from `root`.
void makeLink(const std::string& root, const std::string& link, const std::string& text) {
  fs::create_directories(fs::path(root + "/" + link).parent_path());
  // Only an absolute text gets the root put before it, since the root's name is known only at run
  // time. A relative text is stored as it stands and is resolved from the folder that holds the
  // link.
  fs::create_symlink(text[0] == '/' ? root + text : text, root + "/" + link);
}

struct Link {
  std::string place;  // under the test's root
  std::string text;   // what it holds; from the root when it starts with '/'
};

// One arrangement of links that all end at dotfiles/control.ini, with the bytes expected there
// after k=new is written to [S].
struct ThroughLinks {
  const char* name;
  std::vector<Link> links;  // control.ini's first
  std::optional<std::string> before;  // the linked file's bytes; none: it does not exist yet
  std::string after;
};

// control.ini as a symbolic link, as dotfile managers keep it: a write goes to the file that
// the links finally name, private and in one step, and every link stays as it was.
TEST_F(ProfileFiles, AWriteGoesThroughSymbolicLinksToTheFileTheyName) {
  const std::string kept = "[Desktop]\nx=1\n[S]\nk=old\n";
  // From config/kavrin, "../../dotfiles" leads to the root's dotfiles folder. In the chain,
  // "../chain/control.ini" leads from config/kavrin to config/chain, and the second link is then
  // read from there.
  const ThroughLinks cases[] = {
      {"an absolute link", {{"config/kavrin/control.ini", "/dotfiles/control.ini"}}, kept,
       "[Desktop]\nx=1\n[S]\nk=new\n"},
      {"a relative link", {{"config/kavrin/control.ini", "../../dotfiles/control.ini"}}, kept,
       "[Desktop]\nx=1\n[S]\nk=new\n"},
      {"a chain, each relative link read from its own folder",
       {{"config/kavrin/control.ini", "../chain/control.ini"},
        {"config/chain/control.ini", "../../dotfiles/control.ini"}},
       kept, "[Desktop]\nx=1\n[S]\nk=new\n"},
      {"a link to a file not made yet", {{"config/kavrin/control.ini", "../../dotfiles/control.ini"}},
       std::nullopt, "[S]\nk=new\n"},
  };
  const std::string target = root + "/dotfiles/control.ini";
  for (const ThroughLinks& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are cleared so that no link or file of the case before is left. The dotfiles
    // folder is made again because a write does not create the folder a link points into.
    fs::remove_all(root + "/config");
    fs::remove_all(root + "/dotfiles");
    fs::create_directories(root + "/dotfiles");
    if (c.before) {
      writeBytes(target, *c.before);
      // Starting from 0644 shows that it is the write that makes the linked file private.
      chmod(target.c_str(), 0644);
    }
    for (const Link& link : c.links) makeLink(root, link.place, link.text);

    ASSERT_EQ(WritePrivateProfileString("S", "k", "new", "control.ini"), TRUE);
    EXPECT_EQ(readBytes(target), c.after);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(readString("S", "k", "control.ini"), "new");
    for (const Link& link : c.links) {
      const std::string place = root + "/" + link.place;
      // A rename onto the link's own name would put a regular file in its place and leave the
      // linked file unchanged, so both the kind of entry and the stored text are checked.
      ASSERT_TRUE(fs::is_symlink(place)) << link.place;
      EXPECT_EQ(fs::read_symlink(place).string(), link.text[0] == '/' ? root + link.text : link.text);
    }
    // A temporary file may be left neither beside the real file nor beside the link.
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_FALSE(fs::exists(control + ".tmp"));
  }
}

// A link into a folder that does not exist, and links in a loop: the write fails as any
// failed write does, makes no folder and leaves the links.
TEST_F(ProfileFiles, ALinkIntoNoFolderOrALoopOfLinksFailsTheWrite) {
  // The second case is a loop: control.ini names loop.ini, which names control.ini again.
  // Following links without an end would hang here.
  const std::vector<std::vector<Link>> cases = {
      {{"config/kavrin/control.ini", "../../nowhere/control.ini"}},
      {{"config/kavrin/control.ini", "loop.ini"}, {"config/kavrin/loop.ini", "control.ini"}},
  };
  for (const std::vector<Link>& links : cases) {
    SCOPED_TRACE(links.back().text);
    fs::remove_all(root + "/config");
    for (const Link& link : links) makeLink(root, link.place, link.text);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "new", "control.ini"), FALSE);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
    EXPECT_FALSE(fs::exists(root + "/nowhere"));
    for (const Link& link : links) {
      // All texts in these cases are relative, so they compare as written, without the root.
      EXPECT_EQ(fs::read_symlink(root + "/" + link.place).string(), link.text);
    }
  }
}

struct Writers {
  const char* name;
  bool linked;  // control.ini is a link to dotfiles/control.ini
  // The name the second writer gives, bare or a path under the root; the first gives
  // control.ini.
  std::string second;
};

// Also when one writer goes through a link and the other names the file it leads to: the lock
// is the file's own.
TEST_F(ProfileFiles, TwoProcessesWritingDifferentKeysAtOnceBothKeepTheirKeys) {
  constexpr int kWrites = 150;
  // In the first case not even the settings folder exists, so the two processes also race to
  // create it. In the second they reach one file by two names, and a lock tied to the name given
  // would not keep them apart.
  const Writers cases[] = {
      {"both by the same name", false, "control.ini"},
      {"one through a link, one at the file it names", true, "dotfiles/control.ini"},
  };
  for (const Writers& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root + "/config");
    if (c.linked) {
      // The linked file starts empty, so the keys found later all come from this round's writers.
      writeBytes(root + "/dotfiles/control.ini", "");
      makeLink(root, "config/kavrin/control.ini", "/dotfiles/control.ini");
    }
    const std::string second = c.second.find('/') == std::string::npos ? c.second : root + "/" + c.second;
    // The prefix keeps the two writers' keys apart. Each write reads the file, changes it and puts
    // it back, so without a lock one writer would drop keys the other had just added. The writer
    // stops with 1 at the first failed write.
    auto writer = [](char prefix, std::string file) {
      return [prefix, file] {
        for (int i = 0; i < kWrites; ++i) {
          std::string key = prefix + std::to_string(i);
          if (!WritePrivateProfileString("Race", key.c_str(), std::to_string(i + 1).c_str(), file.c_str())) return 1;
        }
        return 0;
      };
    };
    // The first writer is forked by hand because inChild waits for its child to end. This way both
    // run at the same time.
    pid_t first = fork();
    if (first == 0) _exit(writer('A', "control.ini")());
    int secondResult = inChild(writer('B', second));
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(secondResult, 0);
    for (char prefix : {'A', 'B'}) {
      for (int i = 0; i < kWrites; ++i) {
        std::string key = prefix + std::to_string(i);
        // The stored values run from 1 to 150, so the default 0 can only mean a lost key.
        ASSERT_EQ(GetPrivateProfileInt("Race", key.c_str(), 0, "control.ini"), UINT(i + 1)) << key;
      }
    }
  }
}

TEST_F(ProfileFiles, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
  // A large line makes each write long enough for the kills to land inside it.
  const std::string head = "; kept\r\n[Keep]\r\nfiller=" + std::string(256 * 1024, 'f') + "\r\n[Counter]\r\n";
  const std::string tail = "[Tail]\r\nz=1\r\n";
  writeBytes(control, head + "n=0\r\n" + tail);

  // The fixed seed gives the same delays on every run, though where a kill lands still depends on
  // the machine.
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  unsigned long last = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < 40; ++round) {
    pid_t child = fork();
    if (child == 0) {
      // The child gets `last` through the fork and counts on from there until it is killed, so the
      // values in the file only ever grow.
      for (unsigned long n = last + 1;; ++n) WritePrivateProfileString("Counter", "n", std::to_string(n).c_str(), "control.ini");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    // Waiting for the child to be gone makes sure that nothing still writes while the file is read
    // below.
    waitpid(child, nullptr, 0);

    std::string bytes = readBytes(control);
    // This also protects the subtraction below: with a shorter file the unsigned length would wrap
    // around.
    ASSERT_GT(bytes.size(), head.size() + tail.size()) << "round " << round;
    ASSERT_EQ(bytes.compare(0, head.size(), head), 0) << "round " << round;
    // The tail comes last in the file, so a write that was cut off in place would lack it.
    ASSERT_EQ(bytes.compare(bytes.size() - tail.size(), tail.size(), tail), 0) << "round " << round;
    std::string middle = bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
    // The shortest whole line is "n=0" with CR and LF, 2 + 1 + 2 = 5 bytes.
    ASSERT_GE(middle.size(), 5u);
    ASSERT_EQ(middle.substr(0, 2), "n=") << "round " << round;
    ASSERT_EQ(middle.substr(middle.size() - 2), "\r\n") << "round " << round;
    // Takes away the two bytes before and the two after the number: "n=12" with CR and LF is 6
    // bytes, so 2 digits are left.
    std::string digits = middle.substr(2, middle.size() - 4);
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << "round " << round;
    unsigned long value = std::stoul(digits);
    // A smaller number than in the round before would mean that an older file had come back.
    ASSERT_GE(value, last) << "round " << round;
    if (value > last) ++roundsWithProgress;
    last = value;
  }
  // If every kill came before the first finished write, the checks above would hold without having
  // tested anything.
  EXPECT_GT(roundsWithProgress, 0);

  // Whatever the last killed writer left behind, such as a lock or a temporary file, must not
  // block the next write or get into its result.
  ASSERT_EQ(WritePrivateProfileString("Counter", "n", "done", "control.ini"), TRUE);
  EXPECT_EQ(readBytes(control), head + "n=done\r\n" + tail);
  EXPECT_EQ(modeOf(control), 0600u);
}

}  // namespace
