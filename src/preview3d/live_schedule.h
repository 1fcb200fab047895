#pragma once
// Handing the live stand's work to one worker thread, the newest change first: changes
// posted while the worker is busy fold into one waiting request, and a result that a newer
// change has overtaken is dropped rather than shown.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "preview3d/live_stand.h"
#include "scene3d/viewport.h"

// One change for the live stand: new boards (none: the boards as before), a turn to add,
// and the size of the picture wanted.
struct LiveRequest {
  std::shared_ptr<const LiveBoards> boards;
  int yaw = 0, pitch = 0;
  int width = 0, height = 0;
};

class LiveSchedule {
 public:
  // Records a change and returns its generation (1, 2, ...). A request still waiting takes
  // it in: newer boards replace its boards, turns add up, the newest size counts.
  uint64_t Post(LiveRequest r);
  // Takes the waiting request, with the generation of the newest change in it; false when
  // none waits.
  bool TryTake(LiveRequest& r, uint64_t& generation);
  // TryTake that waits for a request; false once stopped.
  bool WaitTake(LiveRequest& r, uint64_t& generation);
  // Whether the result of `generation` is the newest: no change was posted after it.
  bool Current(uint64_t generation) const;
  // Wakes and ends WaitTake; later posts are not run.
  void Stop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<LiveRequest> waiting_;
  uint64_t posted_ = 0;
  bool stopped_ = false;
};

// A thread that runs the schedule's requests one at a time with `run` and hands each
// result that is still current to `deliver` (called on the worker thread). Stopped and
// joined when destroyed, a request being run finished first.
class LiveWorker {
 public:
  using Run = std::function<BackSurface(const LiveRequest&)>;
  using Deliver = std::function<void(uint64_t generation, const BackSurface&)>;
  LiveWorker(Run run, Deliver deliver);
  ~LiveWorker();
  LiveWorker(const LiveWorker&) = delete;
  LiveWorker& operator=(const LiveWorker&) = delete;
  uint64_t Post(LiveRequest r) { return schedule_.Post(std::move(r)); }

 private:
  void Loop();
  Run run_;
  Deliver deliver_;
  LiveSchedule schedule_;
  std::thread thread_;
};

// What the worker runs for a live view: opens the stand with the first boards (the record's
// view, grains from grain_folder), then updates, turns and renders it.
BackSurface RunLiveRequest(LiveStand& stand, const LiveRequest& r,
                           const std::filesystem::path& grain_folder);
