#include "recording/rules_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "recording/recording_file.h"
#include "state/digest.h"

namespace zelvorn {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ZELVORN_SOURCE_DIR;
const fs::path kSums = kRoot / "tests" / "rules.sums";

using Sums = std::map<std::string, std::string>;  // a file's path from the top: its digest

// What the rules decide: the golden traces and the stored recordings' dumps, as they are.
Sums FilesNow() {
  Sums sums;
  const auto add = [&sums](const fs::path& file) {
    sums[fs::relative(file, kRoot).generic_string()] = DigestOf(FileText(file).value_or(""));
  };
  for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "tests" / "golden")) {
    add(entry.path());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "tests" / "recordings")) {
    if (entry.path().extension() == ".dump") add(entry.path());
  }
  return sums;
}

// The sections of tests/rules.sums, the current rules first: "rules N", then a line of
// "PATH DIGEST" for each file.
std::vector<std::pair<int, Sums>> StoredSections() {
  std::vector<std::pair<int, Sums>> sections;
  std::istringstream lines(FileText(kSums).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with("rules ")) {
      sections.emplace_back(std::stoi(line.substr(6)), Sums{});
    } else if (!sections.empty()) {
      const std::size_t blank = line.find(' ');
      sections.back().second[line.substr(0, blank)] = line.substr(blank + 1);
    }
  }
  return sections;
}

std::string SectionText(int rules, const Sums& sums) {
  std::string text = "rules " + std::to_string(rules) + '\n';
  for (const auto& [path, digest] : sums) text += path + ' ' + digest + '\n';
  return text;
}

// A recording names the rules it was played by, and a game replays only its own rules'
// recordings: the number must move exactly when the games a set of keys plays move.
TEST(RulesNumberTest, MovesExactlyWhenAGoldenTraceOrAStoredRecordingsEndMoves) {
  const Sums now = FilesNow();
  const std::vector<std::pair<int, Sums>> sections = StoredSections();
  ASSERT_FALSE(sections.empty()) << kSums << " holds no rules";
  const auto& [rules, stored] = sections.front();
  const std::string wanted = SectionText(kRulesNumber, now);
  ASSERT_EQ(rules, kRulesNumber) << kSums << " begins with other rules than kRulesNumber";
  for (const auto& [path, digest] : stored) {
    EXPECT_TRUE(now.contains(path)) << path << " is gone: take its line out of " << kSums;
  }
  std::vector<std::string> moved;
  for (const auto& [path, digest] : now) {
    if (!stored.contains(path)) {
      ADD_FAILURE() << path << " is new: add its line under rules " << rules << " in " << kSums
                    << ":\n"
                    << wanted;
    } else if (stored.at(path) != digest) {
      moved.push_back(path);
    }
  }
  if (!moved.empty()) {
    ADD_FAILURE() << moved.front() << " (and " << moved.size() - 1
                  << " more) moved under the same rules: raise kRulesNumber to " << kRulesNumber + 1
                  << " and begin " << kSums << " with\n"
                  << SectionText(kRulesNumber + 1, now) << "keeping rules " << kRulesNumber
                  << " after it";
  }
  if (sections.size() < 2) return;
  // The rules before: a new number is for games that moved, never for the same ones.
  const int before = sections[1].first;
  const Sums& earlier = sections[1].second;
  EXPECT_EQ(before, kRulesNumber - 1) << kSums << ": the rules before come second";
  const bool anyMoved = std::any_of(stored.begin(), stored.end(), [&](const auto& entry) {
    return earlier.contains(entry.first) && earlier.at(entry.first) != entry.second;
  });
  EXPECT_TRUE(anyMoved) << "rules " << kRulesNumber << " play every game of rules " << before
                        << " alike: keep the number " << before;
}

}  // namespace
}  // namespace zelvorn
