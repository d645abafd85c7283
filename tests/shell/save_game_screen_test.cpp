#include "shell/save_game_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvorn {
namespace {

TEST(ShownSavePathTest, LongPathKeepsItsLast79Characters) {
  const std::string fits(79, 'a');
  EXPECT_EQ(ShownSavePath(fits), fits);
  const std::string longPath = "/" + std::string(90, 'd') + "/zelvor/saved.dat";
  EXPECT_EQ(ShownSavePath(longPath), longPath.substr(longPath.size() - 79));
  EXPECT_EQ(ShownSavePath(longPath).size(), 79u);
  // A folder named in UTF-8 shows as written where the code page has its characters.
  EXPECT_EQ(ShownSavePath("/home/Jos\xc3\xa9/\xe2\x82\xac/saved.dat"), "/home/Jos\x82/?/saved.dat");
  const std::string wide = "/" + std::string(78, 'd') + "\xc3\xa9/saved.dat";
  EXPECT_EQ(ShownSavePath(wide), std::string(68, 'd') + "\x82/saved.dat");
}

}  // namespace
}  // namespace zelvorn
