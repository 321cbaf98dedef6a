#pragma once

#include <gmock/gmock.h>
#include <string>
#include <vector>

// What the tests of the whole game know about the park.

/// The playable scenes in their running order.
inline const std::vector<std::string> kTrip = {"trailhead",   "diff_camp", "prs_tracks", "creek",   "jig_lake",
                                               "rot_compass", "cabin",     "jtd_stars",  "flp_peak"};

/// Matches a log in which nothing has gone wrong.
inline auto IsCleanLog() {
  return testing::AllOf(testing::Not(testing::IsEmpty()),
                        testing::Not(testing::ContainsRegex("ERROR|[Ee]rror|Warning|[Ff]ailed|[Mm]issing|not find")));
}
