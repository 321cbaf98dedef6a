#include "framework/core/input/keyinputhandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

/// Writes down "<its name><c or k><code>" for all that it is offered.
class Listener : public mtIKeyListener {
 public:
  Listener(char name, std::string& trace) : name_(name), trace_(trace) {}

  bool KeyPressed(mtKeyCode code) override { return Note('k', code); }
  bool CharacterTyped(char32_t code) override { return Note('c', static_cast<mtKeyCode>(code)); }

  std::function<bool(mtKeyCode)> takes = [](mtKeyCode) { return false; };

 private:
  bool Note(char kind, mtKeyCode code) {
    trace_ += {name_, kind, static_cast<char>(code), ' '};
    return takes(code);
  }

  char name_;
  std::string& trace_;
};

class KeyInput : public testing::Test {
 protected:
  KeyInput() { gKeyInputHandler.Create(); }
  ~KeyInput() override { gKeyInputHandler.Destroy(); }

  std::string trace;
};

TEST_F(KeyInput, CharactersGoFirstAndTheFirstTakerStopsACode) {
  Listener first('1', trace);
  Listener second('2', trace);
  first.takes = [](mtKeyCode code) { return code == 'B'; };
  gKeyInputHandler->QueueKeyEvent('A');
  gKeyInputHandler->QueueKeyEvent(kNoKey);
  gKeyInputHandler->QueueKeyEvent('B');
  gKeyInputHandler->QueueCharacter('a');

  gKeyInputHandler->DispatchKeys();
  gKeyInputHandler->DispatchKeys();

  EXPECT_EQ(trace, "1ca 2ca 1kA 2kA 1kB ");
}

TEST_F(KeyInput, ListenersMayComeAndGoDuringADispatch) {
  Listener opener('1', trace);
  auto closed = std::make_unique<Listener>('2', trace);
  Listener bystander('3', trace);
  std::unique_ptr<Listener> opened;
  opener.takes = [&](mtKeyCode) {
    closed.reset();
    if (!opened) opened = std::make_unique<Listener>('4', trace);
    return false;
  };

  gKeyInputHandler->QueueCharacter('a');
  gKeyInputHandler->QueueKeyEvent('A');
  gKeyInputHandler->DispatchKeys();
  gKeyInputHandler->QueueKeyEvent('B');
  gKeyInputHandler->DispatchKeys();

  EXPECT_EQ(trace, "1ca 3ca 1kA 3kA 1kB 3kB 4kB ");
}

}  // namespace
