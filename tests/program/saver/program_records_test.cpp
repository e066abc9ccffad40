// The program's one reset: every byte of the program's writable data is back at program start
// afterwards. The records are found from the linker's map, not from a list beside the reset's,
// so a record the reset leaves out fails here.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ostream>
#include <map>
#include <vector>

#include "core/actor.h"
#include "core/random.h"
#include "program_data.h"
#include "shell/program_records.h"
#include "common/saver_texts.h"

namespace {

// The top folders of the tree that the program is built from.
const std::vector<std::string> kProgramFolders = {"core",     "common",    "render", "password",
                                                  "resources", "shell",    "program"};

// Read once: the map and the symbol table do not change while the process runs.
const std::vector<DataObject>& ProgramData() {
  static const std::vector<DataObject> objects =
      ProgramDataObjects(KAVRIN_LINK_MAP, KAVRIN_LINK_DIR, KAVRIN_BUILD_ROOT, kProgramFolders);
  return objects;
}

using Bytes = std::vector<std::byte>;

Bytes BytesOf(const DataObject& object) { return Bytes(object.address, object.address + object.size); }

// The program's data as static initialisation left it, before any test ran the program.
std::map<std::string, Bytes>& ProgramStart() {
  static std::map<std::string, Bytes> start;
  return start;
}

class ProgramStartSnapshot : public testing::Environment {
 public:
  void SetUp() override {
    for (const DataObject& object : ProgramData()) ProgramStart()[object.symbol] = BytesOf(object);
  }
};

testing::Environment* const kSnapshot = testing::AddGlobalTestEnvironment(new ProgramStartSnapshot);

bool Holds(const std::vector<DataObject>& objects, const void* address) {
  return std::any_of(objects.begin(), objects.end(),
                     [&](const DataObject& object) { return object.address == address; });
}

// A run of bytes [begin, end) of a record.
struct ByteRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const ByteRun&, const ByteRun&) = default;
};

void PrintTo(const ByteRun& run, std::ostream* out) { *out << "[" << run.begin << ", " << run.end << ")"; }

// Padding lies between members or at the end, so never at offset 0, and fills up to the next
// member's alignment: shorter than it, ending on a multiple of it. An assignment need not
// write padding, so a run like that may stay as it was dirtied.
bool CouldBePadding(ByteRun run) {
  const std::size_t length = run.end - run.begin;
  return run.begin > 0 && length < 16 && run.end % std::bit_ceil(length + 1) == 0;
}

// The runs of the record's bytes that differ from program start and cannot be padding.
std::vector<ByteRun> ChangedRuns(const DataObject& record) {
  const Bytes& start = ProgramStart().at(record.symbol);
  std::vector<ByteRun> changed;
  for (std::size_t i = 0; i < record.size;) {
    if (record.address[i] == start[i]) {
      ++i;
      continue;
    }
    ByteRun run{i, i};
    while (run.end < record.size && record.address[run.end] != start[run.end]) ++run.end;
    if (!CouldBePadding(run)) changed.push_back(run);
    i = run.end;
  }
  return changed;
}

TEST(ProgramRecords, TheLinkMapFindsTheProgramsRecordsInEveryFolder) {
  const std::vector<DataObject>& objects = ProgramData();
  EXPECT_TRUE(Holds(objects, &gActors)) << "core";
  EXPECT_TRUE(Holds(objects, &gRandom)) << "core";
  EXPECT_TRUE(Holds(objects, &gTexts)) << "shell";
  EXPECT_EQ(objects.size(), ProgramStart().size());
}

TEST(ProgramRecords, OneResetTakesEveryByteOfTheProgramsDataBackToProgramStart) {
  std::vector<DataObject> records = ProgramData();
  std::erase_if(records, [](const DataObject& object) { return object.builtOnce; });
  ASSERT_FALSE(records.empty());
  std::vector<Bytes> before;
  for (const DataObject& record : records) {
    before.push_back(BytesOf(record));
    const Bytes& start = ProgramStart().at(record.symbol);
    for (std::size_t i = 0; i < record.size; ++i) record.address[i] = start[i] ^ std::byte{0xA5};
  }

  ResetProgramRecords();

  for (const DataObject& record : records) {
    EXPECT_EQ(ChangedRuns(record), std::vector<ByteRun>{})
        << "bytes of " << record.name << " not back at program start";
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::memcpy(records[i].address, before[i].data(), records[i].size);
  }
}

}  // namespace
