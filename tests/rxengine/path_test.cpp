#include "file/rxfilesystemposix.h"
#include "file/rxpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr std::uint32_t kData = kRxPathDropExcluded | kRxPathAnchor | kRxPathNormalize;  // 2 + 8 + 16

TEST(RxPath, NormalisationTable) {
  struct Case {
    const char* in;
    std::uint32_t flags;
    const char* out;
  };
  const Case cases[] = {
      {"data\\fx\\line.fx", kData, "ROOT:/data/fx/line.fx"},
      {"ROOT:/a/./b/../c//d.txt", kRxPathNormalize, "ROOT:/a/c/d.txt"},
      {"data/a.fx", kRxPathAnchor, "ROOT:/data/a.fx"},
      {"/data/a.fx", kRxPathAnchor, "ROOT:/data/a.fx"},
      {"a.fx", kRxPathAnchor, "ROOT:/a.fx"},
      {"ROOT:/x", kRxPathAnchor, "ROOT:/x"},
      {"a<b>.txt", kRxPathDropExcluded, "ab.txt"},
      {"\"q\";|<>*?.bin", kRxPathDropExcluded, "q.bin"},
      {"dir/*.fx", kRxPathDropExcluded | kRxPathKeepWildcards, "dir/*.fx"},
      {"dir/a?.fx", kRxPathDropExcluded | kRxPathKeepWildcards, "dir/a?.fx"},
      {"dir/*.fx", kRxPathDropExcluded, "dir/.fx"},
      {"dir/<*>.fx", 0, "dir/<*>.fx"},
      {"ROOT:/a/b/", kRxPathNormalize, "ROOT:/a/b"},
      {"ROOT:/", kRxPathNormalize, "ROOT:/"},
      {"ROOT:/a/..", kRxPathNormalize, "ROOT:/"},
      {"ROOT:/a/b/../../c", kRxPathNormalize, "ROOT:/c"},
      {"./a/./b", kRxPathNormalize, "a/b"},
      {"../x", kRxPathNormalize, "../x"},  // relative text keeps its ".."
      {"a/../../x", kRxPathNormalize, "../x"},
      {"ROOT:/a/../b", 0, "ROOT:/a/../b"},  // nothing folded without 16
      {"//a//b", kRxPathNormalize, "/a/b"},
      {"", kData, ""},
      {"caf\xC3\xA9/\xE6\x97\xA5.txt", kData, "ROOT:/caf\xC3\xA9/\xE6\x97\xA5.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rxNormalizePath(c.in, c.flags), c.out) << "path \"" << c.in << "\" flags " << c.flags;
  EXPECT_EQ(rxNormalizePathSlashes("a\\b\\..\\c"), "a/c");
}

TEST(RxPath, Components) {
  struct Case {
    const char* in;
    std::uint32_t flags;
    const char* device;
    const char* directory;  // device and directory without trailing "/"
    const char* name;
    const char* extension;
  };
  const Case cases[] = {
      {"data\\fx\\line.fx", kData, "ROOT:", "ROOT:/data/fx", "line", ".fx"},
      {"ROOT:/line.fx", 0, "ROOT:", "ROOT:", "line", ".fx"},
      {"ROOT:line.fx", 0, "ROOT:", "ROOT:", "line", ".fx"},
      {"a.b/c", 0, "", "a.b", "c", ""},
      {"data/x.y/z", 0, "", "data/x.y", "z", ""},
      {"name.tar.gz", 0, "", "", "name.tar", ".gz"},
      {"ROOT:/data/", 0, "ROOT:", "ROOT:/data", "", ""},
      {"ROOT:/a/..", 0, "ROOT:", "ROOT:/a/..", "", ""},  // a final ".." is a directory
      {"C:/game/x.bin", 0, "C:", "C:/game", "x", ".bin"},
      {"dir/a:b", 0, "", "dir", "a:b", ""},  // a colon after a separator is a plain character
      // A final segment whose characters are all dropped leaves no file name.
      {"ROOT:/a//|", kRxPathDropExcluded | kRxPathNormalize, "ROOT:", "ROOT:/a", "", ""},
  };
  for (const Case& c : cases) {
    rxPath p;
    ASSERT_TRUE(p.Parse(c.in, c.flags)) << c.in;
    EXPECT_EQ(p.Device(), c.device) << c.in;
    EXPECT_EQ(p.DeviceAndDirectory(), c.directory) << c.in;
    EXPECT_EQ(p.FileName(), c.name) << c.in;
    EXPECT_EQ(p.Extension(), c.extension) << c.in;
  }
  EXPECT_EQ(rxGetPathDirectory("ROOT:/data/fx/line.fx", 0), "ROOT:/data/fx");
  EXPECT_EQ(rxGetPathDevice("ROOT:/data/fx/line.fx", 0), "ROOT:");
  EXPECT_EQ(rxGetPathFileName("ROOT:/data/fx/line.fx", 0), "line");
}

TEST(RxPath, RefusesPathsThatLeaveTheRootOrWouldBeCut) {
  const std::string longest = "ROOT:/" + std::string(rxPath::kCapacity - 6, 'a');
  const std::string tooLong = longest + "b";
  struct Case {
    std::string in;
    std::uint32_t flags;
    bool accepted;
  };
  const Case cases[] = {
      {"ROOT:/../x", kRxPathNormalize, false},
      {"ROOT:/a/../../x", kRxPathNormalize, false},
      {"../x", kData, false},  // anchored at the root, then climbing out
      {"/../x", kData, false},
      {"DATA:/..\\secret", kData, false},
      {"ROOT:/a/../x", kData, true},
      {longest, 0, true},
      {tooLong, 0, false},
      {std::string(600, 'a'), kData, true},    // "ROOT:/" + 600 bytes fits
      {std::string(1020, 'a'), kData, false},  // anchoring makes it too long
      {"a\xFF"
       "b.txt",
       0, false},  // invalid lead byte
      {"a\xC3"
       "(b.txt",
       0, false},                          // broken sequence
      {"\xF0\x9F\x98\x80.txt", 0, false},  // four-byte sequence
  };
  for (const Case& c : cases) {
    rxPath p;
    EXPECT_EQ(p.Parse(c.in.c_str(), c.flags), c.accepted)
        << "path of " << c.in.size() << " bytes: " << c.in.substr(0, 40);
    if (!c.accepted) {
      EXPECT_TRUE(p.Full().empty());
    }
  }
  EXPECT_EQ(rxNormalizePath(tooLong.c_str(), 0), "");

  // More segments than the parser keeps marks for.
  std::string many;
  for (int i = 0; i < rxPath::kMaxSegments + 1; ++i) many += "a/";
  rxPath p;
  EXPECT_FALSE(p.Parse(many.c_str(), 0));
}

TEST(RxPath, ResolvesDevicesThroughAliases) {
  rxFileSystemPosix fs("/srv/game");
  ASSERT_TRUE(fs.AddAlias("DATA:", "ROOT:/data"));
  ASSERT_TRUE(fs.AddAlias("FX:", "DATA:/fx"));  // aliases build on aliases
  ASSERT_TRUE(fs.AddAlias("SAVE:", "/var/save/"));
  EXPECT_TRUE(fs.AddAlias("DATA:", "ROOT:/other")) << "an existing entry stays";
  EXPECT_FALSE(fs.AddAlias("BAD:", "NOPE:/x")) << "an unknown device";

  struct Case {
    const char* in;
    std::uint32_t flags;
    const char* out;  // null: refused
  };
  const Case cases[] = {
      {"line.fx", 0, "/srv/game/line.fx"},
      {"/data/a.fx", 0, "/srv/game/data/a.fx"},
      {"ROOT:a.fx", 0, "/srv/game/a.fx"},
      {"ROOT:/", 0, "/srv/game/"},
      {"DATA:/x.bin", 0, "/srv/game/data/x.bin"},
      {"FX:/line.fx", 0, "/srv/game/data/fx/line.fx"},
      {"SAVE:/slot0.sav", 0, "/var/save/slot0.sav"},
      {"DATA:/a/../b.bin", 0, "/srv/game/data/b.bin"},
      {"dir/*.fx", 0, "/srv/game/dir/.fx"},
      {"dir/*.fx", kRxPathKeepWildcards, "/srv/game/dir/*.fx"},
      {"DATA:/../x.bin", 0, nullptr},
      {"ROOT:/../../etc/passwd", 0, nullptr},
      {"NOPE:/x", 0, nullptr},
      {"", 0, nullptr},
  };
  for (const Case& c : cases) {
    rxString out("stale");
    const bool ok = fs.Resolve(&out, c.in, c.flags);
    EXPECT_EQ(ok, c.out != nullptr) << c.in;
    EXPECT_EQ(out, c.out ? c.out : "") << c.in;
  }
}
}  // namespace
