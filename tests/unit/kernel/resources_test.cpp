// Modules, resources, string table, procedure instances and the live-object counts.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "platform/kernel/live_objects.h"
#include "platform/kernel/module.h"
#include "platform/kernel/proc_instance.h"
#include "platform/kernel/resources.h"

namespace {

// The payloads have different lengths, 7, 5, 6, 3 and 1 bytes, so a lookup that lands on the wrong
// entry shows in the size as well as in the bytes.
constexpr BYTE kBitmap[] = {40, 0, 0, 0, 1, 2, 3};
constexpr BYTE kSound1[] = {'R', 'I', 'F', 'F', 1};
constexpr BYTE kSound2[] = {'R', 'I', 'F', 'F', 2, 2};
constexpr BYTE kDialog[] = {9, 9, 9};
constexpr BYTE kOtherBitmap[] = {7};

// Integer ids and text names stand side by side, and the WAVE type is spelled two ways. Asking for
// "SOUND2" under "WAVE" has to match "Sound2" under "Wave", so case must be ignored on the table's
// side too, not just in the caller's text.
constexpr ResourceEntry kResources[] = {
    {RT_BITMAP, MAKEINTRESOURCE(111), kBitmap},
    {"WAVE", "SOUND1", kSound1},
    {"Wave", "Sound2", kSound2},
    {RT_DIALOG, MAKEINTRESOURCE(2003), kDialog},
};

// 1102 is present but empty, while the tests ask for 9999, which is absent. Both load as an empty
// text of length 0.
constexpr StringEntry kStrings[] = {
    {1007, "ScreenSaver.KAVRIN"},
    {1100, "AB\x82\xa0\x82\xa2"},  // two ASCII letters and two double-byte characters
    {1101, "\x83\x61x"},           // a double-byte character whose trail byte is 'a'
    {1102, ""},
    {1103, "AB\x82"},  // a lead byte with no trail byte after it
};

// The two procedures return different numbers, so a call through a FARPROC tells which one was
// reached.
int fixtureProc() { return 7; }
int otherProc() { return 8; }

// otherProc is left out of the exports, so its use with MakeProcInstance shows that a procedure
// need not be exported there. The array is const and not constexpr because a reinterpret_cast is
// not allowed in a constant expression.
const ExportEntry kExports[] = {{"FIXTUREPROC", reinterpret_cast<FARPROC>(&fixtureProc)}};

constexpr ModuleDescription kFixture{"SAVERFIXTURE", "SCRNSAVE : FIXTURE", kResources, kStrings, kExports};

// The id and type are the same as the first module's bitmap. A lookup that ignored the module
// would give 7 bytes where 1 is expected.
constexpr ResourceEntry kOtherResources[] = {{RT_BITMAP, MAKEINTRESOURCE(111), kOtherBitmap}};
constexpr ModuleDescription kOther{"OTHER", "other module", kOtherResources, {}, {}};

// Takes one lock and leaves it held, so the caller must unlock. The size is passed along because
// the data may hold zero bytes: kBitmap read as a C string would end after its first byte. A
// failed lock gives an empty text, which matches none of the payloads.
std::string lockedBytes(HGLOBAL loaded, DWORD size) {
  const void* data = LockResource(loaded);
  return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
}

// Gives each test two freshly registered modules and live-object counts that start at zero.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Modules and counts live in the kernel, not in this object, so they are cleared before
    // registering as well as after the test. The tests compare exact counts, and anything left
    // over would upset them.
    kernel::reset();
    fixture = registerModule(kFixture);
    other = registerModule(kOther);
    // A fatal failure in SetUp keeps the test body from running with a null instance.
    ASSERT_TRUE(fixture);
    ASSERT_TRUE(other);
  }
  void TearDown() override { kernel::reset(); }

  HINSTANCE fixture;
  HINSTANCE other;
};

TEST_F(Resources, FindsByIdAndByNameWithTypeNamesRegardlessOfCase) {
  struct Case {
    LPCSTR name;
    LPCSTR type;
    std::optional<std::string> bytes;  // nullopt: not found
  };
  // Takes the array's whole extent, zero bytes included, so the expected text has exactly the
  // payload's length.
  auto text = [](const auto& bytes) { return std::string(std::begin(bytes), std::end(bytes)); };
  const Case cases[] = {
      {MAKEINTRESOURCE(111), RT_BITMAP, text(kBitmap)},
      {MAKEINTRESOURCE(2003), RT_DIALOG, text(kDialog)},
      {"SOUND1", "WAVE", text(kSound1)},
      {"sound1", "wave", text(kSound1)},
      {"SOUND2", "WAVE", text(kSound2)},
      {MAKEINTRESOURCE(111), RT_DIALOG, std::nullopt},    // right id, wrong type
      {MAKEINTRESOURCE(112), RT_BITMAP, std::nullopt},    // missing id
      {"SOUND3", "WAVE", std::nullopt},                   // missing name
      {"SOUND1", "WAVES", std::nullopt},                  // a longer type name
      {"SOUND1", RT_BITMAP, std::nullopt},                // a name under an integer type
      {MAKEINTRESOURCE(2), "WAVE", std::nullopt},         // an integer id under a type name
      {"111", RT_BITMAP, std::nullopt},                   // a text is not an id
      {MAKEINTRESOURCE(0), RT_BITMAP, std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // An integer id is a small number stored in a pointer, so it must be printed as a number and
    // never read as text. The null name takes this branch too and prints as 0.
    SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(reinterpret_cast<std::uintptr_t>(c.name)) : c.name);
    HRSRC found = FindResource(fixture, c.name, c.type);
    // Fatal on a mismatch, because the lines below dereference c.bytes, which is empty for the
    // rows that expect no match.
    ASSERT_EQ(bool(found), c.bytes.has_value());
    if (!found) continue;
    EXPECT_EQ(SizeofResource(fixture, found), c.bytes->size());
    HGLOBAL loaded = LoadResource(fixture, found);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(lockedBytes(loaded, SizeofResource(fixture, found)), *c.bytes);
    // Releases the one lock that lockedBytes took.
    GlobalUnlock(loaded);
    FreeResource(loaded);
  }
}

TEST_F(Resources, EachModuleFindsOnlyItsOwnResources) {
  HRSRC mine = FindResource(fixture, MAKEINTRESOURCE(111), RT_BITMAP);
  HRSRC theirs = FindResource(other, MAKEINTRESOURCE(111), RT_BITMAP);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(theirs);
  // Equal id and type still give different handles, which is what lets the kernel refuse a handle
  // paired with the wrong instance below.
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(SizeofResource(other, theirs), sizeof kOtherBitmap);
  EXPECT_FALSE(FindResource(other, "SOUND1", "WAVE"));
  // A resource handle used with another module's instance names nothing.
  EXPECT_FALSE(LoadResource(other, mine));
  EXPECT_EQ(SizeofResource(other, mine), 0u);
  // An instance value that registerModule did not return here must find nothing, just like the
  // null instance on the next line.
  EXPECT_FALSE(FindResource(HINSTANCE{WORD(0x7777)}, MAKEINTRESOURCE(111), RT_BITMAP));
  EXPECT_FALSE(FindResource(nullptr, MAKEINTRESOURCE(111), RT_BITMAP));
}

TEST_F(Resources, LoadLockUnlockFreeAreCountedAndStaleHandlesFailQuietly) {
  HRSRC found = FindResource(fixture, "SOUND1", "WAVE");
  HGLOBAL loaded = LoadResource(fixture, found);
  ASSERT_TRUE(loaded);
  // The whole structure is compared. Counts that are not named keep their defaults, so this also
  // fails if an object of another kind is live.
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.loadedResources = 1}));

  void* first = LockResource(loaded);
  void* second = LockResource(loaded);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // lockedResources counts resources that are locked, not locks: two locks on one resource still
  // count as 1.
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.loadedResources = 1, .lockedResources = 1}));
  // The result tells whether the block is still locked. From two locks, the first unlock leaves
  // one and gives TRUE, the second leaves none and gives FALSE.
  EXPECT_EQ(GlobalUnlock(loaded), TRUE);  // one lock left
  EXPECT_EQ(GlobalUnlock(loaded), FALSE);
  EXPECT_EQ(GlobalUnlock(loaded), FALSE);  // not locked at all
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.loadedResources = 1}));

  // FreeResource reports the other way round from most calls: FALSE means freed, and TRUE means
  // the handle named nothing, as in the second call below.
  EXPECT_EQ(FreeResource(loaded), FALSE);
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
  EXPECT_EQ(LockResource(loaded), nullptr);
  EXPECT_EQ(GlobalUnlock(loaded), FALSE);
  EXPECT_EQ(FreeResource(loaded), TRUE);
  EXPECT_EQ(FreeResource(nullptr), TRUE);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(Resources, AnUnlockWithNothingLockedLeavesTheNextLockCountingOnce) {
  HGLOBAL loaded = LoadResource(fixture, FindResource(fixture, "SOUND1", "WAVE"));
  ASSERT_TRUE(loaded);
  // The lock count must stay at zero here. If it fell to -1, the next lock would only bring it
  // back to 0 and the resource would not count as locked.
  EXPECT_EQ(GlobalUnlock(loaded), FALSE);
  ASSERT_NE(LockResource(loaded), nullptr);
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.loadedResources = 1, .lockedResources = 1}));
  EXPECT_EQ(GlobalUnlock(loaded), FALSE) << "its only lock is gone";
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.loadedResources = 1}));
  FreeResource(loaded);
}

TEST_F(Resources, EachLoadIsItsOwnWritableCopy) {
  HRSRC found = FindResource(fixture, MAKEINTRESOURCE(111), RT_BITMAP);
  HGLOBAL a = LoadResource(fixture, found);
  HGLOBAL b = LoadResource(fixture, found);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  // 0xEE differs from the payload's first byte, 40, so a write that reached shared storage would
  // show through the other handle.
  static_cast<BYTE*>(LockResource(a))[0] = 0xEE;
  EXPECT_EQ(static_cast<const BYTE*>(LockResource(b))[0], kBitmap[0]);
  EXPECT_EQ(kernel::liveObjects().loadedResources, 2u);
  FreeResource(a);  // freeing a locked resource frees it
  FreeResource(b);
  // Both copies were still locked when freed, so the locked count has to fall back to zero along
  // with the loaded count.
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
}

// The capacity includes the terminator, so at most capacity - 1 bytes are copied, and only whole
// characters. For string 1100 with capacity 6 there is room for 5 bytes: "AB" and one double-byte
// character take 4, the next would need 2 where 1 is left, so the copy ends at 4.
TEST_F(Resources, LoadStringCutsToCapacityWithoutSplittingDoubleByteCharacters) {
  struct Case {
    UINT id;
    int capacity;
    const char* expected;
  };
  const Case cases[] = {
      {1007, 40, "ScreenSaver.KAVRIN"},
      {1007, 19, "ScreenSaver.KAVRIN"},  // exactly fits with its terminator
      {1007, 18, "ScreenSaver.KAVRI"},
      {1007, 5, "Scre"},
      {1007, 1, ""},
      {1100, 7, "AB\x82\xa0\x82\xa2"},
      {1100, 6, "AB\x82\xa0"},  // the last character would need 2 more bytes
      {1100, 5, "AB\x82\xa0"},
      {1100, 4, "AB"},
      {1100, 3, "AB"},
      {1101, 2, ""},  // the trail byte 'a' is not a character of its own
      {1101, 3, "\x83\x61"},
      {1101, 4, "\x83\x61x"},
      {1103, 10, "AB\x82"},  // a lone lead byte at the end is one byte, copied with room to spare
      {1103, 4, "AB\x82"},
      {1103, 3, "AB"},
      {1102, 10, ""},
      {9999, 10, ""},  // missing string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " capacity " + std::to_string(c.capacity));
    // Larger than the largest capacity in the table, 40, so the byte just past the capacity can be
    // checked for every row.
    std::array<char, 64> buffer;
    buffer.fill('#');
    int copied = LoadString(fixture, c.id, buffer.data(), c.capacity);
    // The result counts bytes, not characters, and leaves out the terminator.
    EXPECT_EQ(copied, int(std::strlen(c.expected)));
    EXPECT_STREQ(buffer.data(), c.expected);
    EXPECT_EQ(buffer[std::size_t(c.capacity)], '#');  // nothing written past the capacity
  }
}

TEST_F(Resources, LoadStringRefusesBuffersThatCannotHoldATerminator) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(LoadString(fixture, 1007, buffer, 0), 0);
  EXPECT_EQ(LoadString(fixture, 1007, buffer, -5), 0);
  // With no room for a terminator the buffer is left untouched, not even emptied.
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(LoadString(fixture, 1007, nullptr, 40), 0);
  // The id exists only in the other module. Here the buffer can hold a terminator, so a missing
  // string still writes one: a result of 0 alone does not tell whether the buffer was changed.
  EXPECT_EQ(LoadString(other, 1007, buffer, 4), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(Resources, ModulesAndExportedProceduresAreFoundByName) {
  EXPECT_EQ(GetModuleHandle("SAVERFIXTURE"), fixture);
  EXPECT_EQ(GetModuleHandle("saverfixture"), fixture);
  EXPECT_EQ(GetModuleHandle("Other"), other);
  // One letter short of the real name: a prefix is no match. "FIXTURE" below checks the same for
  // exports.
  EXPECT_FALSE(GetModuleHandle("SAVERFIXTUR"));
  EXPECT_FALSE(GetModuleHandle(nullptr));

  EXPECT_EQ(GetProcAddress(fixture, "FIXTUREPROC"), reinterpret_cast<FARPROC>(&fixtureProc));
  EXPECT_EQ(GetProcAddress(fixture, "fixtureProc"), reinterpret_cast<FARPROC>(&fixtureProc));
  EXPECT_EQ(GetProcAddress(fixture, "FIXTURE"), nullptr);
  EXPECT_EQ(GetProcAddress(other, "FIXTUREPROC"), nullptr);
  // An integer in place of a name is not a pointer to text and must be told apart before any
  // comparison.
  EXPECT_EQ(GetProcAddress(fixture, MAKEINTRESOURCE(1)), nullptr);
  // No Pen Windows: its module handle is null and nothing is found in it.
  EXPECT_EQ(GetProcAddress(nullptr, "RegisterPenApp"), nullptr);
  // A name that is not registered gives a null handle, so the two calls can be chained without a
  // check between them.
  EXPECT_EQ(GetProcAddress(GetModuleHandle("PENWIN"), "RegisterPenApp"), nullptr);
}

// The instance is the procedure's own address, so two instances of one procedure are equal
// pointers. The kernel has to count them per address: freeing one of the two leaves the other
// live.
TEST_F(Resources, ProcedureInstancesAreCountedUntilFreed) {
  FARPROC proc = reinterpret_cast<FARPROC>(&fixtureProc);
  FARPROC first = MakeProcInstance(proc, fixture);
  FARPROC second = MakeProcInstance(proc, fixture);
  FARPROC third = MakeProcInstance(reinterpret_cast<FARPROC>(&otherProc), fixture);
  ASSERT_EQ(first, proc);
  EXPECT_EQ(second, proc);
  EXPECT_EQ(first(), 7);
  EXPECT_EQ(third(), 8);
  EXPECT_EQ(kernel::liveObjects().procInstances, 3u);
  FreeProcInstance(first);
  EXPECT_EQ(kernel::liveObjects().procInstances, 2u);
  FreeProcInstance(third);
  FreeProcInstance(third);  // none live any more: ignored
  // The one left belongs to fixtureProc. The extra free of otherProc's instance must not be
  // charged to it.
  EXPECT_EQ(kernel::liveObjects().procInstances, 1u);
  FreeProcInstance(second);
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});

  EXPECT_EQ(MakeProcInstance(nullptr, fixture), nullptr);
  EXPECT_EQ(MakeProcInstance(proc, nullptr), nullptr);
  EXPECT_EQ(MakeProcInstance(proc, HINSTANCE{WORD(0x7777)}), nullptr);
  // The refused calls above must not add to the count.
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
}

// Leaves a loaded and locked resource and a procedure instance behind on purpose, so that reset
// has something of each kind to clear.
TEST_F(Resources, ResetReturnsToProgramStart) {
  HRSRC found = FindResource(fixture, MAKEINTRESOURCE(111), RT_BITMAP);
  HGLOBAL loaded = LoadResource(fixture, found);
  LockResource(loaded);
  MakeProcInstance(reinterpret_cast<FARPROC>(&fixtureProc), fixture);
  // Without live objects at this point the comparison after the reset would prove nothing.
  ASSERT_NE(kernel::liveObjects(), kernel::LiveObjects{});

  kernel::reset();
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
  EXPECT_FALSE(GetModuleHandle("SAVERFIXTURE"));
  EXPECT_FALSE(FindResource(fixture, MAKEINTRESOURCE(111), RT_BITMAP));
  EXPECT_EQ(LockResource(loaded), nullptr);

  // A module registered again after the reset gets the same handle, as at each program start.
  EXPECT_EQ(registerModule(kFixture), fixture);
  // A description with no content is refused with a null instance.
  EXPECT_FALSE(registerModule(ModuleDescription{}));
}

}  // namespace
