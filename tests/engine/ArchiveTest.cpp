/*
 * Writes archives in memory with ArchiveWriter and reads them back through Archive::Open, so no
 * disk is involved. Sample makes one good archive, which the first test loads assets from and
 * unloads, and which the second test damages byte by byte to get the reason for each refusal. The
 * writer's own refusal of bad names is checked at the end.
 */
#include <gtest/gtest.h>

#include "engine/Archive.h"
#include "engine/ArchiveManifest.h"
#include "engine/ObjectRef.h"
#include "engine/TextAsset.h"

namespace {

// Three entries: a text, an empty text and a manifest. In the manifest a needs b, and b needs c
// and a again, so following the dependencies runs in a circle.
std::vector<uint8_t> Sample() {
  engine::ArchiveWriter w;
  w.AddText("main/lua/main", "print('hi')");
  w.AddText("second", "");
  w.Add("manifest", engine::AssetKind::Manifest,
        [] {
          std::string m = engine::ArchiveManifest::Write({"a.vbn", "b.vbn", "c.vbn"}, {{"a.vbn", {"b.vbn"}}, {"b.vbn", {"c.vbn", "a.vbn"}}});
          return std::vector<uint8_t>(m.begin(), m.end());
        }());
  return w.Finish();
}

TEST(Archive, RoundTripsNamesInOrderAndLoadsAssetsOnce) {
  auto archive = engine::Archive::Open(Sample());
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->GetAllAssetNames(), (std::vector<std::string>{"main/lua/main", "second", "manifest"}));
  auto* text = dynamic_cast<engine::TextAsset*>(archive->LoadAsset("main/lua/main"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "print('hi')");
  // The same pointer again, so the asset was kept and not built a second time.
  EXPECT_EQ(archive->LoadAsset("main/lua/main"), text);
  EXPECT_EQ(archive->LoadAsset("absent"), nullptr);
  auto* manifest = dynamic_cast<engine::ArchiveManifest*>(archive->LoadAsset("manifest"));
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->GetAllAssetBundles().size(), 3u);
  // From a the walk reaches b, then c and a. The circle must end there, and a is not listed as its
  // own dependency.
  EXPECT_EQ(manifest->GetAllDependencies("a.vbn"), (std::vector<std::string>{"b.vbn", "c.vbn"})) << "indirect, once each";

  // The ref is made before Unload because text itself dangles afterwards and must not be read.
  engine::ObjectRef<engine::TextAsset> ref(text);
  archive->Unload();
  EXPECT_FALSE(ref) << "unloading destroys the loaded assets";
  EXPECT_EQ(archive->LoadAsset("second"), nullptr);
}

TEST(Archive, AnythingElseFailsToOpenWithAReason) {
  std::vector<uint8_t> good = Sample();
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Copies the good bytes and changes one, so the cases do not affect one another.
  auto with = [&](size_t at, uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  // One byte short: the entry table is whole, but the last entry now ends past the data.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  const Case cases[] = {
      {{}, "not an archive"},
      {{'O', 'P', 'K', 'A'}, "not an archive"},
      {with(4, 9), "unsupported archive version"},
      {with(8, 200), "archive entry table is truncated"},
      {truncated, "archive entry lies outside the data"},
      {std::vector<uint8_t>(64, 0xAB), "not an archive"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a reason left by an earlier case cannot pass for this one.
    std::string error;
    EXPECT_EQ(engine::Archive::Open(c.bytes, &error), nullptr);
    EXPECT_EQ(error, c.reason);
  }
  engine::ArchiveWriter w;
  w.AddText("same", "1");
  EXPECT_THROW(w.AddText("same", "2"), std::invalid_argument);
  EXPECT_THROW(w.AddText("", "2"), std::invalid_argument);
}

}  // namespace
