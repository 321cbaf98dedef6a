#include <gmock/gmock.h>

#include "engine/core/base/settings/settings.h"
#include "engine/core/particles/luaparticlesystem.h"
#include "support/filefixture.h"
#include "support/longscripts.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

/// Where a script's first own member lies, after those of the 2-D renderer.
constexpr size_t kFirstOwnMember = 10;

class Emitter : public TParticleFunction {
 public:
  uint8_t ResultWidth(std::span<const uint8_t>) const override { return 2; }
  bool Evaluate(TParticleState&, TParticleEvalContext& context) override {
    return context.Push(std::array{30.0f, 40.0f});
  }
};

class Particles : public support::FileFixture {
 protected:
  /// The four floats of a member, at first all 7, after `statement` has run over it in an update of 250 ms.
  static std::vector<float> Outcome(const TString& statement) {
    Emitter emitter;
    TLuaParticleSystem system;
    system.RegisterExternalFunction("dLocus", &emitter);
    system.Load("p = Allocate(4) SetNumParticles(1) p:Init(Color(7, 7, 7, 7)) CreateParticles(1) " + statement);
    system.Update(250);
    const float* member = system.GetParticles().GetLive().front() + kFirstOwnMember;
    return {member, member + 4};
  }

  /// One float of every live particle, oldest first.
  static std::vector<float> Column(const TLuaParticleSystem& system, size_t index = kFirstOwnMember) {
    std::vector<float> column;
    for (const float* record : system.GetParticles().GetLive()) column.push_back(record[index]);
    return column;
  }

  static size_t Count(const TLuaParticleSystem& system) { return system.GetParticles().GetCount(); }
};

TEST_F(Particles, ExpressionsHaveTheirValues) {
  const std::pair<const char*, std::vector<float>> cases[] = {
      {"'5'", {5}},
      {"Vec3(1, 2, 3)", {1, 2, 3}},
      {"{Value(1), pScale + 1}", {1, 2}},
      {"Vec2(1, 2) + Vec3(10, 20, 30) - pUp", {11, 23}},
      {"-(pUp * 6 / 2)", {0, 3}},
      {"fTimeScale(Vec2(10, 0))", {2.5f, 0}},
      {"fAge()", {250}},
      {"fVec(fLess(1, 1), fLessEqual(1, 1), fGreater(2, 1), fGreaterEqual(1, 2))", {0, 1, 1, 0}},
      {"fVec(pUp[2], (pUp * 2)[2], dLocus[1], dLocus[2])", {-1, -2, 30, 40}},
      {"dLocus + pUp", {30, 39}},
      {"fDistance(Vec2(1, 1), Vec2(4, 5))", {5}},
      {"f2dRotation(math.pi / 2)", {0, 1}},
      {"fDistance(f2dRadius(3), Vec2(0, 0))", {3}},
      {"fHsl(Color(1 / 3, 1, 0.5, 0.25))", {0, 1, 0, 0.25f}},
      {"fAlpha(pColor, 0.5)", {1, 1, 1, 0.5f}},
      {"fSelect(2, 5, 6, Vec2(8, 9))", {8, 9}},
      {"fVec(fFade(50, 0, 100, 1, 100, 0), fFade(175, 0, 100, 1, 100, 0), fFade(250, 0, 100, 1, 100, 3))",
       {.5f, .25f, 3}},
      {"fVec(fFade(-5, 2, 100, 1), fFade(0, 2, 0, 4), fFade(9, 6), fFade(9, 1, 5))", {2, 4, 6, 1}},
      {"fFade(1, Vec2(0, 10), 4, Vec2(4, 2))", {1, 8}},
      {"CreateValue('newindex', {10, 2, 9})", {9, 9}},
  };
  for (auto [expression, expected] : cases) {
    expected.resize(4, 7);
    EXPECT_THAT(Outcome(TString("p:Anim(") + expression + ")"), Pointwise(FloatNear(1e-5f), expected)) << expression;
  }
  EXPECT_THAT(Outcome("pFrame:Anim(Vec3(0, 1, 2))"), ElementsAre(1, 2, 7, 7)) << "a wide value runs on in the record";
  EXPECT_EQ(Log(), "");
}

TEST_F(Particles, AStatementThatDoesNotFitEndsTheProgramAndTouchesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"p:Anim(2 * pUp)", ""},
      {"p:Anim(pUp + 1)", ""},
      {"p:Anim({})", ""},
      {"p:Anim({1, 2, 3, 4, 5})", ""},
      {"p:Anim((pUp * 2)[0])", ""},
      {"p:Anim(fSelect(1, 5))", ""},
      {"p:Anim(fVec(1, 2, 3, 4, 5))", ""},
      {"dLocus:Anim(1)", ""},
      {"Anim(CreateValue('assign', {pColor, 11, 4}))", ""},
      {"Anim(CreateValue('newindex', {10, 5, 1}))", ""},
      {"Anim(CreateValue('index', {-9, 1}))", ""},
      {"for i = 1, 300 do Anim(pColor) end", ""},
      {"p:Anim(p[5])", "Out of range parameter index [5]"},
      {"p:Anim(pPosition[0])", "Out of range parameter index [0]"},
      {"p:Anim(dLocus[3])", "Out of range parameter index [3] when indexing dLocus"},
      {"p:Anim(fHsl(1, 2))", "fHsl: Wrong number of parameters. Expecting 1, found 2"},
      {"p:Anim(fHsl(pUp))", "fHsl: Parameter not a Color() value"},
      {"p:Anim(CreateValue('fNo', {1}))", "Type not found: fNo"},
      {"p:Anim(fDebug(1.5, Vec2(2, 3)))", "Particle Values: (1.500000) (2.000000,3.000000) "},
      {"local loop = {} loop[1] = loop p:Anim(loop)", "nested more than"},
      {"Allocate(250)", "at most 255 floats"},
      {"SetNumParticles(2e9)", "a system can hold at most"},
      {"p.Anim(5, 1)", "particle member expected"},
  };
  for (const auto& [statement, logged] : cases) {
    EXPECT_THAT(Outcome(TString(statement) + " p:Anim(0)"), ElementsAre(7, 7, 7, 7)) << statement;
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
}

TEST_F(Particles, CyclesAndRandomFunctionsSpreadOverTheParticles) {
  TLuaParticleSystem system;
  system.Load(R"(
    p = Allocate(4)
    SetNumParticles(300)
    p:Init({fOpenCycle(0, 8, 4), fClosedCycle(0, 9, 4), fRange(10, 20), fPick(1, 2, 3)})
    CreateParticles(5))");
  EXPECT_THAT(Column(system), ElementsAre(0, 2, 4, 6, 0));
  EXPECT_THAT(Column(system, kFirstOwnMember + 1), Pointwise(FloatNear(1e-5f), {0, 3, 6, 9, 0}));

  system.Load("CreateParticles(295)");
  const std::vector<float> ranged = Column(system, kFirstOwnMember + 2);
  EXPECT_NEAR(*std::min_element(ranged.begin(), ranged.end()), 11, 1);
  EXPECT_NEAR(*std::max_element(ranged.begin(), ranged.end()), 19, 1);
  const std::vector<float> picked = Column(system, kFirstOwnMember + 3);
  EXPECT_THAT(std::set(picked.begin(), picked.end()), ElementsAre(1, 2, 3));
}

TEST_F(Particles, FractionsOfAParticleCarryOverUnlessThereIsNoRoom) {
  TLuaParticleSystem system;
  system.Load(
      "CreateParticles(5) SetNumParticles(-1) CreateParticles(5) SetNumParticles(9) "
      "function Update() CreateParticles(0.4) end");
  for (const size_t expected : {1, 1, 2}) {
    system.Update(10);
    EXPECT_EQ(Count(system), expected);
  }

  system.Load("CreateParticles(50) SetNumParticles(9) CreateParticles(2.5)");
  EXPECT_EQ(Count(system), 3u);
}

TEST_F(Particles, ExpiredRecordsAreReusedFromScratch) {
  TLuaParticleSystem system;
  system.Load(R"(
    SetNumParticles(3)
    age = Allocate(1)
    age:Anim(age + fAge())
    pScale:Anim(pScale * 2)
    Anim(fExpire(fGreater(age, 25)))
    function Update(seconds) if seconds == 0.01 then CreateParticles(1) end end)");
  for (int step = 0; step < 7; ++step) system.Update(10);
  EXPECT_THAT(Column(system), ElementsAre(20, 10));
  EXPECT_THAT(Column(system, 4), ElementsAre(4, 2));
  system.Update(100);
  EXPECT_EQ(Count(system), 0u);
}

TEST_F(Particles, TheLibrarysHelpersKeepTime) {
  TLuaParticleSystem system;
  system.Load(R"(
    local due, timeout, seen = NewParticleGenerator(), NewTimeout(1), ""
    for i = 1, 8 do seen = seen .. due(50, 16) end
    for i = 1, 5 do seen = seen .. (timeout(0.4) and "y" or "n") end
    _ALERT(seen .. ParticlesPerSecond(0, 16) .. RandomRange(4, 4.9))
    SetUpGravity(GUI_Slider(8))
    SetNumParticles(1)
    function Create() _ALERT("made " .. GetParticleCount()) end
    Spawn(1))");
  system.Update(500);
  EXPECT_THAT(Log(), testing::AllOf(HasSubstr("01111011nnnyy04"), HasSubstr("made 1")));
  EXPECT_THAT(Column(system, kFirstOwnMember + 1), ElementsAre(4));
}

TEST_F(Particles, LoadsFilesAndStartsAfreshAfterARebuild) {
  WriteAsset("fx/embers.lua", "require 'common' assert(not ran) ran = true function Update() Done() end");
  WriteAsset("fx/common", "require 'fx.sizes' SetNumParticles(kCount) CreateParticles(kCount)");
  WriteAsset("fx/sizes.lua", "kCount = 2");
  WriteAsset("bad.lua", "function");
  TLuaParticleSystem system;
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(system.Load("fx/embers.lua"));
    EXPECT_FALSE(system.IsDone());
    system.Update(10);
    EXPECT_EQ(Count(system), 2u);
    EXPECT_TRUE(system.IsDone());
    system.BuildEnvironment();
    EXPECT_EQ(Count(system), 0u);
  }
  EXPECT_EQ(Log(), "");

  EXPECT_FALSE(system.Load("gone.lua"));
  EXPECT_FALSE(system.Load("bad.lua"));
  EXPECT_TRUE(system.IsDone());
  EXPECT_THAT(Log(), testing::AllOf(HasSubstr("gone.lua"), HasSubstr("bad.lua")));
}

TEST_F(Particles, AScriptThatHadToBeStoppedIsDoneAndNeverRunsAgain) {
  support::SteppedClock clock;
  const TScriptWatch watch;
  const support::StepThroughLongScripts stepper(clock);
  WriteAsset("top.lua", "SetNumParticles(4)\nwhile true do end");
  WriteAsset("update.lua", "SetNumParticles(4)\nfunction Update()\n  CreateParticles(1)\n  while true do end\nend");
  for (const char* file : {"top.lua", "update.lua"}) {
    SCOPED_TRACE(file);
    const uint64_t stoppedBefore = CountStoppedScriptRuns();
    TLuaParticleSystem system;
    ASSERT_TRUE(system.Load(file));
    system.Update(10);
    EXPECT_TRUE(system.IsDone());
    EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
    EXPECT_THAT(Log(), HasSubstr(std::string("ERROR: ") + file + ":"));
    // Neither this system nor another one runs the script again, which would hold the game as long once more.
    system.Update(10);
    TLuaParticleSystem again;
    ASSERT_TRUE(again.Load(file));
    EXPECT_TRUE(again.IsDone());
    again.Update(10);
    EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
  }
}

// The particles are the script's memory too: storage that would pass its bound is refused as running out of memory
// is, whether it is the number of particles or their width that passes it, and what the system held stays.
TEST_F(Particles, StorageThatPassesAScriptsMemoryIsRefusedAsRunningOutOfIt) {
  struct Case {
    const char* file;
    const char* source;
    size_t capacity;
    const char* named;
  };
  const Case cases[] = {
      {"many.lua", "p = Allocate(200)\nSetNumParticles(2^20)", 0,
       "Lua error: many.lua:2: the script runs out of memory: 1048576 particles of 210 floats take"},
      {"wide.lua", "SetNumParticles(2^20 - 1)\nfor i = 1, 25 do\n  Allocate(8)\nend", (size_t{1} << 20) - 1,
       "Lua error: wide.lua:3: the script runs out of memory: 1048575 particles of 66 floats take"},
  };
  for (const Case& storage : cases) {
    SCOPED_TRACE(storage.file);
    WriteAsset(storage.file, storage.source);
    TLuaParticleSystem system;
    ASSERT_TRUE(system.Load(storage.file));
    EXPECT_EQ(system.GetParticles().GetCapacity(), storage.capacity);
    EXPECT_THAT(Log(), HasSubstr(storage.named));
    EXPECT_THAT(Log(), HasSubstr("MiB, and a script may have 256 MiB"));
  }
}

TEST_F(Particles, SystemsThatShareAStateKeepTheirOwnUpdateAndOutliveEachOther) {
  SetSetting("lpsonescript", "1");
  TLuaParticleSystem first;
  first.Load(
      "SetNumParticles(9) function Update() CreateParticles(1) SetBlendMode(2) _ALERT(shared .. GetParticleCount()) "
      "end");
  auto second = std::make_unique<TLuaParticleSystem>();
  second->Load("shared = 'count ' SetNumParticles(9) function Update() CreateParticles(3) Done() end");

  second->Update(10);
  first.Update(10);
  EXPECT_EQ(Count(first), 1u);
  EXPECT_EQ(Count(*second), 3u);
  EXPECT_FALSE(first.IsDone());
  EXPECT_TRUE(second->IsDone());

  second.reset();
  first.Update(10);
  EXPECT_EQ(Count(first), 2u);
  EXPECT_THAT(Log(), HasSubstr("count 0"));
}

}  // namespace
}  // namespace FH50
