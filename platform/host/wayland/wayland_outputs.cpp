// With xdg-output, its logical place wins over anything wl_output says; its done event (the
// version bound asks for it) ends a description. Without it, wl_output's done does.
#include "platform/host/wayland/wayland_outputs.h"

#include <wayland-client.h>

#include <algorithm>

#include "xdg-output-unstable-v1-client.h"

namespace host {
namespace {

// Builds one record per output from the events of wl_output and, where the manager exists,
// xdg_output, and tells the owner once a usable place is known. The listeners write into the
// record that add() gave them as data, and a done event passes it to described(), which marks it
// ready and calls the hook. From then on places() counts it, until remove() calls the other hook
// and releases the proxies.
WaylandOutput& outputOf(void* data) { return *static_cast<WaylandOutput*>(data); }

void onGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
  WaylandOutput& output = outputOf(data);
  if (output.xdgOutput != nullptr) return;
  output.place.x = x;
  output.place.y = y;
  output.turned = transform == WL_OUTPUT_TRANSFORM_90 || transform == WL_OUTPUT_TRANSFORM_270 ||
                  transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 ||
                  transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
}

void onMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
            std::int32_t height, std::int32_t) {
  // An output may list modes it is not using; only the current one gives its size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  outputOf(data).modeWidth = width;
  outputOf(data).modeHeight = height;
}

void onScale(void* data, wl_output*, std::int32_t factor) {
  // The scale divides the mode in onOutputDone, so it is kept at 1 or more.
  outputOf(data).scale = std::max(1, int(factor));
}

void onOutputDone(void* data, wl_output*) {
  WaylandOutput& output = outputOf(data);
  if (output.xdgOutput != nullptr) return;
  // A 3840x2160 mode with a quarter turn and scale 2 gives 2160 / 2 = 1080 wide and 3840 / 2 =
  // 1920 high. The division is done here and not in onMode because the scale and the transform may
  // arrive after the mode.
  const int width = output.turned ? output.modeHeight : output.modeWidth;
  const int height = output.turned ? output.modeWidth : output.modeHeight;
  output.place.width = width / output.scale;
  output.place.height = height / output.scale;
  output.owner->described(output);
}

void onOutputName(void*, wl_output*, const char*) {}
void onOutputDescription(void*, wl_output*, const char*) {}

constexpr wl_output_listener kOutputListener{onGeometry, onMode,       onOutputDone,
                                             onScale,    onOutputName, onOutputDescription};

void onLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  outputOf(data).place.x = x;
  outputOf(data).place.y = y;
}

void onLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  outputOf(data).place.width = width;
  outputOf(data).place.height = height;
}

void onXdgDone(void* data, zxdg_output_v1*) {
  WaylandOutput& output = outputOf(data);
  output.owner->described(output);
}

void onXdgName(void*, zxdg_output_v1*, const char*) {}
void onXdgDescription(void*, zxdg_output_v1*, const char*) {}

constexpr zxdg_output_v1_listener kXdgOutputListener{onLogicalPosition, onLogicalSize, onXdgDone,
                                                     onXdgName, onXdgDescription};

// The xdg_output is an extension of the wl_output, so it goes first.
void release(WaylandOutput& output) {
  if (output.xdgOutput != nullptr) zxdg_output_v1_destroy(output.xdgOutput);
  if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output.output);
  } else {
    wl_output_destroy(output.output);
  }
}

}  // namespace

WaylandOutputs::~WaylandOutputs() {
  for (const std::unique_ptr<WaylandOutput>& output : outputs_) release(*output);
}

// An output that became ready before the hooks were set is not announced afterwards; it is found
// through all() or places().
void WaylandOutputs::setHooks(std::function<void(const WaylandOutput&)> ready,
                              std::function<void(std::uint32_t)> gone) {
  ready_ = std::move(ready);
  gone_ = std::move(gone);
}

void WaylandOutputs::add(std::uint32_t name, wl_output* output) {
  auto record = std::make_unique<WaylandOutput>();
  record->owner = this;
  record->name = name;
  record->output = output;
  // The listener keeps the record's heap address, which stays the same when outputs_ grows or the
  // unique_ptr is moved. No event is dispatched inside add(), so the handlers already see
  // xdgOutput set if there is a manager.
  wl_output_add_listener(output, &kOutputListener, record.get());
  if (xdgOutputManager_ != nullptr) {
    record->xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager_, output);
    zxdg_output_v1_add_listener(record->xdgOutput, &kXdgOutputListener,
                                record.get());
  }
  outputs_.push_back(std::move(record));
}

bool WaylandOutputs::remove(std::uint32_t name) {
  const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                               [name](const auto& output) { return output->name == name; });
  if (it == outputs_.end()) return false;
  // The record leaves the list before the hook runs, so places() called from the hook no longer
  // counts it, while its wl_output is still valid until release(). An output that never became
  // ready was never announced, and its going is not either.
  std::unique_ptr<WaylandOutput> output = std::move(*it);
  outputs_.erase(it);
  if (output->ready && gone_) gone_(name);
  release(*output);
  return true;
}

std::vector<PlaceRect> WaylandOutputs::places() const {
  std::vector<PlaceRect> places;
  for (const std::unique_ptr<WaylandOutput>& output : outputs_) {
    if (output->ready) places.push_back(output->place);
  }
  return places;
}

void WaylandOutputs::described(WaylandOutput& output) {
  // Later done events of a ready output stop here, so the hook runs at most once for each. An
  // output whose place is still empty waits for its next done.
  if (output.ready || output.place.empty()) return;
  output.ready = true;
  if (ready_) ready_(output);
}

}  // namespace host
