#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "engine/core/base/threads/mutex.h"

namespace FH50 {

class TSoundCallBack;
class TSoundInstance;
class TSoundManagerData;
class TSoundThread;

/// A notice that waits for the main thread.
struct TSoundCallBackRecord {
  std::shared_ptr<TSoundInstance> instance;
  /// Null once the receiver has gone.
  TSoundCallBack* callback = nullptr;
  /// The notice is due when the instance has played for this long.
  uint32_t delayMs = 0;
};

/// The engine's sound service: the device, the playing instances and their volumes. A thread of its own feeds the
/// instances; everything else happens on the main thread. Without a sound device it works all the same, in silence.
class TSoundManager {
 public:
  static constexpr int kAllGroups = -1;

  /// The manager that exists, or null.
  static TSoundManager* Instance();
  /// For every move step of the main loop; each second one runs `DispatchCallBacks`.
  static void OnMoveStep();

  TSoundManager();
  ~TSoundManager();

  /// Volumes run from 0 to 1, and reach the playing instances at once.
  void SetMasterVolume(float volume);
  void SetGroupVolume(int group, float volume);
  /// The master volume times the group's; the master volume alone for `kAllGroups`.
  float GetGroupVolume(int group) const;
  /// The volume for an instance of that group, on any thread. No group number is special here.
  float ComputeGroupVolume(int group) const;

  /// Stops and drops the instances of a group, or of `kAllGroups`.
  void StopGroup(int group);
  /// Holds every instance, and those that are started meanwhile.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  /// Keeps an instance playing until it is done.
  void AddInstance(std::shared_ptr<TSoundInstance> instance);
  /// The sound thread's tick: drops the instances that are done, and streams and fades the others.
  void Update();

  void QueueCallBack(TSoundCallBackRecord record);
  /// Detaches a receiver from every instance and every queued notice.
  void RemoveCallBack(const TSoundCallBack* callback);
  /// Delivers the notices that are due, with no lock held. Those queued meanwhile wait for the next call.
  void DispatchCallBacks();

  /// Keeps the sound thread out. It comes before the lock of any instance.
  TMutex& GetLock() const { return lock_; }

 private:
  void ReapplyVolumes();

  mutable TMutex lock_;
  std::unique_ptr<TSoundManagerData> device_;
  std::set<std::shared_ptr<TSoundInstance>> instances_;
  std::deque<TSoundCallBackRecord> pending_;
  float masterVolume_ = 1;
  std::map<int, float> groupVolumes_;
  bool paused_ = false;
  bool dispatchAtNextStep_ = false;
  std::unique_ptr<TSoundThread> thread_;
};

}  // namespace FH50
