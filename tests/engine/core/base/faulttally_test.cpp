#include "engine/core/base/faulttally.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using FaultTally = support::FileFixture;

/// The log's lines without their time stamps.
std::vector<std::string> Lines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(line.find(": ") + 2));
  }
  return lines;
}

TEST_F(FaultTally, AFileNamesTheFirstFewFaultsOfEachKindAndCountsTheRest) {
  const size_t before = Log().size();
  {
    const TFaultScope forest("forest.p3d");
    for (int mesh = 0; mesh < 8; ++mesh) LogFault("ERROR: Mesh m%d has no vertices, so it is left out.", mesh);
    LogFault("Warning: Mesh %s has the index %u, beyond the 16 bits of 100%%", "wide", 65538u);
    for (int bone = 0; bone < 6; ++bone) LogFault("Warning: the bone %1% of %2% is %1%", bone, "sway");
    {
      // The document of a file counts in the file's own tally; a picture that it reads has its own.
      const TFaultScope document("forest.p3d");
      LogFault("ERROR: Mesh m%d has no vertices, so it is left out.", 8);
      const TFaultScope bark("bark.png");
      for (int chunk = 0; chunk < 7; ++chunk) {
        ReportContentFault(ContentMistake::kWarning, {"bark.png", chunk + 1}, "chunk %d is damaged", chunk);
      }
    }
  }
  // Outside any reading every fault is named.
  for (int mesh = 0; mesh < 7; ++mesh) LogFault("ERROR: Mesh loose<m%d> has no vertices.", mesh);

  std::vector<std::string> expected;
  for (int mesh = 0; mesh < 5; ++mesh) {
    expected.push_back("ERROR: Mesh m" + std::to_string(mesh) + " has no vertices, so it is left out.");
  }
  expected.push_back("Warning: Mesh wide has the index 65538, beyond the 16 bits of 100%");
  for (int bone = 0; bone < 5; ++bone) {
    expected.push_back("Warning: the bone " + std::to_string(bone) + " of sway is " + std::to_string(bone));
  }
  for (int chunk = 0; chunk < 5; ++chunk) {
    expected.push_back("Warning: bark.png:" + std::to_string(chunk + 1) + ": chunk " + std::to_string(chunk) +
                       " is damaged");
  }
  expected.push_back("Warning: bark.png: 2 more like \"chunk ... is damaged\" are not named one by one");
  expected.push_back(
      "ERROR: forest.p3d: 4 more like \"Mesh m... has no vertices, so it is left out.\" are not named one by one");
  expected.push_back("Warning: forest.p3d: 1 more like \"the bone ... of ... is ...\" is not named one by one");
  for (int mesh = 0; mesh < 7; ++mesh) {
    expected.push_back("ERROR: Mesh loose<m" + std::to_string(mesh) + "> has no vertices.");
  }
  EXPECT_EQ(Lines(Log().substr(before)), expected);
}

TEST_F(FaultTally, WhatIsWrongIsPartOfTheKindAndWhereItLiesIsNot) {
  const size_t before = Log().size();
  {
    const TFaultScope body("body.dae");
    // A reason of a format of its own: its numbers say where, as the line's do.
    for (int skin = 0; skin < 7; ++skin) {
      LogFault("ERROR: skin s%d: %s.", skin, TFaultWords("its count says %d", skin + 2));
    }
    LogFault("ERROR: skin s%d: %s.", 7, TFaultWords("it weighs joint %d of %s", 9, Counted(5, "joint")));
    // A word that the reader chooses, and one with a percent sign, which stays as it is.
    int line = 0;
    for (const char* attribute : {"count", "count", "count", "count", "count", "count", "stride", "50%"}) {
      ReportContentFault(ContentMistake::kWarning, {"body.dae", ++line}, "the %s of '%s' is no integer",
                         TFaultWords(attribute), TString("src"));
    }
  }
  std::vector<std::string> expected;
  for (int skin = 0; skin < 5; ++skin) {
    expected.push_back("ERROR: skin s" + std::to_string(skin) + ": its count says " + std::to_string(skin + 2) + ".");
  }
  expected.push_back("ERROR: skin s7: it weighs joint 9 of 5 joints.");
  for (int line = 1; line <= 5; ++line) {
    expected.push_back("Warning: body.dae:" + std::to_string(line) + ": the count of 'src' is no integer");
  }
  expected.push_back("Warning: body.dae:7: the stride of 'src' is no integer");
  expected.push_back("Warning: body.dae:8: the 50% of 'src' is no integer");
  expected.push_back("ERROR: body.dae: 2 more like \"skin s...: its count says ....\" are not named one by one");
  expected.push_back("Warning: body.dae: 1 more like \"the count of '...' is no integer\" is not named one by one");
  EXPECT_EQ(Lines(Log().substr(before)), expected);
}

TEST(FaultCounts, ReadAsEnglish) {
  EXPECT_EQ(Counted(1, "warning"), "1 warning");
  EXPECT_EQ(Counted(0, "warning"), "0 warnings");
  EXPECT_EQ(Counted(2, "entry", "entries"), "2 entries");
  EXPECT_EQ(Counted(1, "vertex", "vertices"), "1 vertex");
}

}  // namespace
}  // namespace FH50
