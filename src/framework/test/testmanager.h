#pragma once

#include <memory>

#include "framework/core/typeid.h"
#include "framework/platform/service.h"
#include "framework/test/testlogic.h"

/// Creates the automated tests by their class names.
class mtCTestLogicFactory : public mtCTypeRegistry<mtITestLogic> {
 public:
  mtCTestLogicFactory();

  /// Null for an unknown name.
  std::unique_ptr<mtITestLogic> CreateByName(const TString& name) const { return Create(ClassNameHash(name)); }
};

/// Runs at most one automated test, and keeps the log "autoTestLog.txt". docs/testing.md says how to start one.
class mtCTestManager {
 public:
  /// Empties the log.
  mtCTestManager();

  /// Starts the test that the debug setting "autoTest" names, from a profile without progress.
  void StartAutoTest();
  /// Starts the test that a reserved player name stands for; it does not quit the program. False for any other name.
  bool StartNamedTest(const TString& playerName);
  void StopTest() { logic_.reset(); }

  /// Null while no test runs.
  mtITestLogic* GetLogic() const { return logic_.get(); }
  /// Runs the test for one tick, and drops it when it has finished.
  void Update(int stepMs);
  void WriteLog(const TString& text);

 private:
  mtCTestLogicFactory factory_;
  TString log_;
  std::unique_ptr<mtITestLogic> logic_;
};

inline Service<mtCTestManager> gTestManager;

/// Creates gTestManager and starts the configured test. The game object must exist.
void CreateTestManager();

// These are safe without a test manager.

/// Null while no test runs.
mtITestLogic* GetRunningTest();
void WriteTestLog(const TString& text);
