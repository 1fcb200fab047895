// One work, one running copy: the lock file beside the work (or in the private folder).
#include "files/work_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One work in its own folder, a private folder, and a made-up process table. Members are
// initialised in the order written, so dir must stay above the two paths built from it.
struct Copies {
  TempDir dir;
  fs::path work = dir / "class" / "w.idd";
  fs::path private_folder = dir / "private";
  std::set<long> alive;  // the processes that run
  // Reads alive at each call, so a test can end a process midway by erasing its pid. The lambda
  // holds this, so a Copies must not be copied or moved: the duplicate would ask the old object's
  // set.
  std::function<bool(long)> alive_fn = [this](long pid) { return alive.count(pid) > 0; };
  Copies() {
    fs::create_directories(work.parent_path());
    std::ofstream(work) << "x";
    fs::create_directories(private_folder);
  }
  LockAttempt Take(long pid, const std::string& host = ThisHost()) {
    return WorkLock::Take(work, private_folder, {pid, host, "pelfin-" + std::to_string(pid)},
                          alive_fn);
  }
};

TEST(WorkLock, TheFirstCopyTakesTheLockBesideTheWorkAndGivesItBackWhenDone) {
  Copies c;
  c.alive = {100};
  {
    // The inner block ends the life of a, and with it the lock, so the checks after it see the
    // folder as it is after release.
    LockAttempt a = c.Take(100);
    ASSERT_EQ(a.result, LockAttempt::Result::taken);
    EXPECT_EQ(a.lock->file(), c.work.parent_path() / ".~lock.w.idd#");
    std::optional<LockOwner> o = ParseLockFile(ReadAll(a.lock->file()));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pid, 100);
    EXPECT_EQ(o->host, ThisHost());
    EXPECT_EQ(o->contact, "pelfin-100");
  }
  EXPECT_FALSE(fs::exists(c.work.parent_path() / ".~lock.w.idd#")) << "the lock goes with its copy";
  EXPECT_EQ(std::distance(fs::directory_iterator(c.work.parent_path()), fs::directory_iterator()),
            1)
      << "no temporary file stays beside the work";
}

TEST(WorkLock, ALiveCopysLockIsReportedAndAGoneCopysLockTakenOver) {
  struct Case {
    const char* name;
    std::string lock_text;  // what lies beside the work
    LockAttempt::Result expected;
  } cases[] = {
      {"a live copy on this host", "pid=200\nhost=" + ThisHost() + "\ncontact=pelfin-200\n",
       LockAttempt::Result::held},
      {"a copy on another host (not checkable)", "pid=300\nhost=elsewhere\ncontact=pelfin-300\n",
       LockAttempt::Result::held},
      {"a gone copy on this host", "pid=400\nhost=" + ThisHost() + "\ncontact=pelfin-400\n",
       LockAttempt::Result::taken},
      {"a lock nobody can read", "garbage", LockAttempt::Result::taken},
      {"an empty lock", "", LockAttempt::Result::taken},
  };
  for (const Case& k : cases) {
    Copies c;
    c.alive = {100, 200, 300};  // 400 is gone; 300 runs elsewhere, which this host cannot see
    const fs::path lock_file = c.work.parent_path() / ".~lock.w.idd#";
    // The temporary stream closes at the end of this statement, so the text is on disk before Take
    // looks at it.
    std::ofstream(lock_file) << k.lock_text;
    LockAttempt a = c.Take(100);
    EXPECT_EQ(a.result, k.expected) << k.name;
    if (k.expected == LockAttempt::Result::held) {
      EXPECT_FALSE(a.lock) << k.name;
      EXPECT_EQ(ReadAll(lock_file), k.lock_text) << k.name << ": a held lock is left alone";
      EXPECT_EQ(a.holder.contact, ParseLockFile(k.lock_text)->contact) << k.name;
    } else {
      ASSERT_TRUE(a.lock) << k.name;
      EXPECT_EQ(ParseLockFile(ReadAll(lock_file))->pid, 100) << k.name;
    }
  }
}

TEST(WorkLock, ASecondCopyIsToldWhoHasTheWorkWhateverNameItUses) {
  Copies c;
  c.alive = {100, 200};
  LockAttempt first = c.Take(100);
  ASSERT_EQ(first.result, LockAttempt::Result::taken);
  fs::create_directories(c.dir / "link_to");
  // Following the link, class/.. leads to the real parent c.dir, and class/w.idd from there is the
  // work itself. The path differs as text but names the same file, so both copies must meet at one
  // lock.
  fs::create_directory_symlink(c.work.parent_path(), c.dir / "link_to" / "class");
  LockAttempt second =
      WorkLock::Take(c.dir / "link_to" / "class" / ".." / "class" / "w.idd", c.private_folder,
                     {200, ThisHost(), "pelfin-200"}, c.alive_fn);
  EXPECT_EQ(second.result, LockAttempt::Result::held);
  EXPECT_EQ(second.holder.pid, 100);
  EXPECT_EQ(second.holder.contact, "pelfin-100");
  EXPECT_EQ(c.Take(100).result, LockAttempt::Result::held)
      << "the same copy asking again never replaces its lock";
}

TEST(WorkLock, AProcessThatReallyEndedLeavesAStaleLock) {
  // The real test of liveness: a child that has exited and been reaped.
  pid_t child = fork();
  // _exit ends the child at once, without running the test program's exit handlers or flushing its
  // copied buffers a second time.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is reaped, an ended child stays in the process table as a zombie and its pid still
  // exists, so the wait must come before ProcessAlive.
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(ProcessAlive(child));
  EXPECT_TRUE(ProcessAlive(getpid()));
  Copies c;
  std::ofstream(c.work.parent_path() / ".~lock.w.idd#")
      << LockFileText({child, ThisHost(), "pelfin-x"});
  // No liveness function is passed, so this call relies on the default one and not on a made-up
  // set.
  LockAttempt a = WorkLock::Take(c.work, c.private_folder, {getpid(), ThisHost(), "me"});
  EXPECT_EQ(a.result, LockAttempt::Result::taken);
}

TEST(WorkLock, AFolderThatCannotBeWrittenKeepsItsLocksInThePrivateFolder) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root writes into every folder: permissions cannot be checked";
  Copies c;
  c.alive = {100, 200};
  // Read and search rights remain, so the work can still be found, but no lock file can be created
  // beside it.
  fs::permissions(c.work.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    LockAttempt first = c.Take(100);
    ASSERT_EQ(first.result, LockAttempt::Result::taken);
    EXPECT_EQ(first.lock->file(),
              LockPathInPrivateFolder(CanonicalWorkPath(c.work), c.private_folder));
    EXPECT_EQ(first.lock->file().parent_path(), c.private_folder / "locks");
    LockAttempt second = c.Take(200);
    EXPECT_EQ(second.result, LockAttempt::Result::held)
        << "every copy of the user looks in the same place";
    EXPECT_EQ(second.holder.pid, 100);
  }
  // The returned attempt is a temporary, so the lock it took is released again at the end of this
  // statement.
  EXPECT_EQ(c.Take(200).result, LockAttempt::Result::taken) << "the lock was given back";
  fs::permissions(c.work.parent_path(), fs::perms::owner_all);
}

TEST(WorkLock, ACopyWhoseLockWasTakenOverLeavesTheNewOwnersLock) {
  Copies c;
  c.alive = {100, 200};
  const fs::path lock_file = c.work.parent_path() / ".~lock.w.idd#";
  {
    LockAttempt first = c.Take(100);
    ASSERT_TRUE(first.lock);
    // Only the made-up table changes; first.lock still exists and its release is still to come.
    c.alive.erase(100);  // it hangs, is thought gone and its lock taken over
    LockAttempt second = c.Take(200);
    ASSERT_EQ(second.result, LockAttempt::Result::taken);
    // Release has to respect who owns the file: by now it names 200, and deleting it regardless
    // would leave the second copy working without a lock.
    first.lock.reset();  // the first copy ends after all
    EXPECT_EQ(ParseLockFile(ReadAll(lock_file))->pid, 200);
  }
  EXPECT_FALSE(fs::exists(lock_file));
}

}  // namespace
