// Handing the live stand's work to its worker: the newest change wins, stale results go.
#include "preview3d/live_schedule.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

std::shared_ptr<const LiveBoards> BoardsNamed(int width) {
  auto b = std::make_shared<LiveBoards>();
  b->width = width;  // the width tells the pictures apart here
  return b;
}

TEST(LiveSchedule, ChangesWhileBusyFoldIntoOneRequestWithTheNewestBoards) {
  LiveSchedule s;
  LiveRequest r;
  uint64_t g = 0;
  EXPECT_FALSE(s.TryTake(r, g));
  EXPECT_EQ(s.Post({BoardsNamed(1), 0, 0, 100, 80}), 1u);
  ASSERT_TRUE(s.TryTake(r, g));  // the worker starts on change 1
  EXPECT_EQ(g, 1u);
  EXPECT_EQ(r.boards->width, 1);
  // While it runs: a stroke, a turn, a figure, a turn, a resize.
  s.Post({BoardsNamed(2), 0, 0, 100, 80});
  s.Post({nullptr, 5, -2, 100, 80});
  s.Post({BoardsNamed(3), 0, 0, 100, 80});
  EXPECT_EQ(s.Post({nullptr, 1, 1, 120, 90}), 5u);
  EXPECT_FALSE(s.Current(1)) << "change 1's picture is stale";
  ASSERT_TRUE(s.TryTake(r, g));
  EXPECT_EQ(g, 5u);
  EXPECT_EQ(r.boards->width, 3) << "the newest boards";
  EXPECT_EQ(r.yaw, 6) << "every turn counts";
  EXPECT_EQ(r.pitch, -1);
  EXPECT_EQ(r.width, 120);
  EXPECT_EQ(r.height, 90);
  EXPECT_TRUE(s.Current(5));
  EXPECT_FALSE(s.TryTake(r, g)) << "one more update, not one per change";
}

TEST(LiveSchedule, ATurnAloneKeepsTheWaitingBoards) {
  LiveSchedule s;
  s.Post({BoardsNamed(7), 0, 0, 10, 10});
  s.Post({nullptr, 3, 0, 10, 10});
  LiveRequest r;
  uint64_t g = 0;
  ASSERT_TRUE(s.TryTake(r, g));
  ASSERT_TRUE(r.boards);
  EXPECT_EQ(r.boards->width, 7);
  EXPECT_EQ(r.yaw, 3);
}

TEST(LiveSchedule, StopEndsTheWaitAndLaterPostsAreNotRun) {
  LiveSchedule s;
  std::thread waiter([&] {
    LiveRequest r;
    uint64_t g = 0;
    EXPECT_FALSE(s.WaitTake(r, g));
  });
  s.Stop();
  waiter.join();
  s.Post({BoardsNamed(1), 0, 0, 10, 10});
  LiveRequest r;
  uint64_t g = 0;
  EXPECT_FALSE(s.TryTake(r, g));
}

// A worker whose runs wait for the test's go, recording what they were given.
struct GatedRuns {
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> ran;             // the boards' width of each run
  std::vector<uint64_t> delivered;  // the generations shown
  int started = 0;
  bool go = false;
};

TEST(LiveWorker, ARunningUpdateIsFollowedByOneWithTheNewestPictureOnly) {
  GatedRuns g;
  {
    LiveWorker worker(
        [&](const LiveRequest& r) {
          std::unique_lock lock(g.m);
          ++g.started;
          g.ran.push_back(r.boards ? r.boards->width : 0);
          g.cv.notify_all();
          g.cv.wait(lock, [&] { return g.go; });
          BackSurface b;
          b.width = r.boards ? r.boards->width : 0;
          return b;
        },
        [&](uint64_t generation, const BackSurface&) {
          std::lock_guard lock(g.m);
          g.delivered.push_back(generation);
          g.cv.notify_all();
        });
    worker.Post({BoardsNamed(1), 0, 0, 10, 10});
    {
      std::unique_lock lock(g.m);
      g.cv.wait(lock, [&] { return g.started == 1; });
    }
    // The first update is running: three more changes come.
    worker.Post({BoardsNamed(2), 0, 0, 10, 10});
    worker.Post({BoardsNamed(3), 0, 0, 10, 10});
    const uint64_t last = worker.Post({BoardsNamed(4), 0, 0, 10, 10});
    {
      std::unique_lock lock(g.m);
      g.go = true;
      g.cv.notify_all();
      g.cv.wait(lock, [&] { return !g.delivered.empty(); });
    }
    EXPECT_EQ(g.delivered, std::vector<uint64_t>{last}) << "the first run's picture was stale";
  }  // the worker stops and joins here
  EXPECT_EQ(g.ran, (std::vector<int>{1, 4}));
}

}  // namespace
