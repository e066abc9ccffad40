// Local memory blocks behind HLOCAL handles. Blocks without LMEM_ZEROINIT start as 0xCC
// bytes, so code that forgets to ask for cleared memory shows it in tests.
#include "platform/kernel/local_memory.h"

#include <memory>
#include <vector>

#include "platform/handle_table.h"

namespace {

constexpr std::size_t kHeapBytes = 0x10000;
constexpr BYTE kJunk = 0xCC;

struct LocalBlock {
  std::vector<BYTE> bytes;
  int lockCount = 0;
};

struct LocalHeap {
  HandleTable<LocalBlock> blocks;
  std::size_t bytesInUse = 0;
};

LocalHeap& heap() {
  static LocalHeap localHeap;
  return localHeap;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  LocalHeap& local = heap();
  // Even an empty block has an address, as on the platform.
  std::size_t size = bytes == 0 ? 1 : bytes;
  if (local.bytesInUse + size > kHeapBytes) return nullptr;
  auto block = std::make_unique<LocalBlock>();
  block->bytes.assign(size, (flags & LMEM_ZEROINIT) != 0 ? BYTE(0) : kJunk);
  HLOCAL handle{local.blocks.add(std::move(block))};
  if (handle) local.bytesInUse += size;
  return handle;
}

void* LocalLock(HLOCAL block) {
  LocalBlock* found = heap().blocks.find(block.value);
  if (found == nullptr) return nullptr;
  ++found->lockCount;
  return found->bytes.data();
}

BOOL LocalUnlock(HLOCAL block) {
  LocalBlock* found = heap().blocks.find(block.value);
  if (found == nullptr || found->lockCount == 0) return FALSE;
  --found->lockCount;
  return found->lockCount > 0 ? TRUE : FALSE;
}

HLOCAL LocalFree(HLOCAL block) {
  LocalHeap& local = heap();
  std::unique_ptr<LocalBlock> freed = local.blocks.remove(block.value);
  if (!freed) return block;
  local.bytesInUse -= freed->bytes.size();
  return nullptr;
}

namespace kernel {

std::size_t localBlockCount() { return heap().blocks.live(); }

void resetLocalMemory() {
  heap().blocks.clear();
  heap().bytesInUse = 0;
}

}  // namespace kernel
