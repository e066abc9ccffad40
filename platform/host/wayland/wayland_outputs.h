// The compositor's outputs and their logical places: from xdg-output where it is offered, else
// from wl_output's position and current mode divided by its scale. An output counts once its
// first description is done; a later change of its place moves nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/wayland/screen_box.h"

struct wl_output;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace host {

class WaylandOutputs;

struct WaylandOutput {
  WaylandOutputs* owner = nullptr;
  std::uint32_t name = 0;  // the registry's
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  PlaceRect place;  // logical
  // What wl_output told, for compositors without xdg-output.
  int modeWidth = 0;
  int modeHeight = 0;
  int scale = 1;
  bool turned = false;  // a quarter turn: the mode's sides swap
  bool ready = false;
};

class WaylandOutputs {
 public:
  explicit WaylandOutputs(zxdg_output_manager_v1* xdgOutputManager)
      : xdgOutputManager_(xdgOutputManager) {}
  ~WaylandOutputs();
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;

  // Called with each output once it is described, and with its name when it went.
  void setHooks(std::function<void(const WaylandOutput&)> ready,
                std::function<void(std::uint32_t)> gone);

  void add(std::uint32_t name, wl_output* output);
  // False when the name was no output's.
  bool remove(std::uint32_t name);

  // The places of the outputs described so far.
  std::vector<PlaceRect> places() const;
  const std::vector<std::unique_ptr<WaylandOutput>>& all() const { return outputs_; }

  // Called by the listeners.
  void described(WaylandOutput& output);

 private:
  zxdg_output_manager_v1* xdgOutputManager_;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  std::function<void(const WaylandOutput&)> ready_;
  std::function<void(std::uint32_t)> gone_;
};

}  // namespace host
