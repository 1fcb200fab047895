/*
 * Hands render requests to one worker thread through a single waiting slot. Post merges into the
 * slot and raises the generation; the worker takes the request, renders without holding the mutex
 * and delivers only if nothing newer was posted meanwhile. Stopping drops a request that still
 * waits.
 */
#include "preview3d/live_schedule.h"

uint64_t LiveSchedule::Post(LiveRequest r) {
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    // Turns add up, so a waiting yaw of 5 and a new one of 3 give 8. Boards carry over only if the
    // new request has none; the size is the new one's.
    if (waiting_) {
      if (!r.boards) r.boards = std::move(waiting_->boards);
      r.yaw += waiting_->yaw;
      r.pitch += waiting_->pitch;
    }
    waiting_ = std::move(r);
    generation = ++posted_;
  }
  wake_.notify_one();
  return generation;
}

bool LiveSchedule::TryTake(LiveRequest& r, uint64_t& generation) {
  std::lock_guard lock(mutex_);
  if (!waiting_ || stopped_) return false;
  r = std::move(*waiting_);
  waiting_.reset();
  generation = posted_;
  return true;
}

bool LiveSchedule::WaitTake(LiveRequest& r, uint64_t& generation) {
  std::unique_lock lock(mutex_);
  // The condition covers spurious wake-ups and a request posted before the wait began.
  wake_.wait(lock, [this] { return stopped_ || waiting_.has_value(); });
  if (stopped_) return false;
  r = std::move(*waiting_);
  waiting_.reset();
  generation = posted_;
  return true;
}

bool LiveSchedule::Current(uint64_t generation) const {
  std::lock_guard lock(mutex_);
  return generation == posted_;
}

void LiveSchedule::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

// The thread starts during construction, so thread_ must be declared after the members Loop uses.
LiveWorker::LiveWorker(Run run, Deliver deliver)
    : run_(std::move(run)), deliver_(std::move(deliver)), thread_([this] { Loop(); }) {}

LiveWorker::~LiveWorker() {
  // Without this the join would wait forever on a sleeping worker.
  schedule_.Stop();
  thread_.join();
}

void LiveWorker::Loop() {
  LiveRequest r;
  uint64_t generation = 0;
  while (schedule_.WaitTake(r, generation)) {
    const BackSurface picture = run_(r);
    if (schedule_.Current(generation)) deliver_(generation, picture);
  }
}

BackSurface RunLiveRequest(LiveStand& stand, const LiveRequest& r,
                           const std::filesystem::path& grain_folder) {
  if (r.boards) {
    if (!stand.IsOpen() && !stand.Open(r.boards->params, grain_folder)) return {};
    stand.Update(*r.boards);
  }
  stand.Turn(r.yaw, r.pitch);
  return stand.Render(r.width, r.height);
}
