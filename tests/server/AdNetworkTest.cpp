#include <gtest/gtest.h>

#include "base/Data.h"
#include "server/Backend.h"

namespace QFN::Server {
namespace {

TEST(AdNetwork, ServesTheBuildsAdFilmsInTurnAndNothingElse) {
    const TemporaryFolder root;
    FileSystem files{{}, {}};
    Backend backend(root.path / "data", root.path / "content");
    const auto ask = [&](std::string_view path, std::string_view method = "GET") {
        return backend.Handle(method, path, {});
    };
    EXPECT_EQ(ask("/ads/rewarded").status, 404) << "no film, no ad";

    files.Write(root.path / "films/ad_b.mp4", ToBytes("second"));
    files.Write(root.path / "films/ad_a.mp4", ToBytes("first"));
    files.Write(root.path / "films/team_clip.mp4", ToBytes("not an ad"));
    std::vector<std::string> served;
    for (int i = 0; i < 3; ++i) {
        const Reply reply = ask("/ads/rewarded");
        ASSERT_EQ(reply.status, 200);
        const Data ad = *Data::FromJson(AsText(reply.body));
        EXPECT_EQ(ad["network"], "Tamsprig Ads");
        EXPECT_GT(ad["ecpm"].AsDouble(), 0);
        served.push_back(ad["video"].AsString());
    }
    EXPECT_EQ(served, (std::vector<std::string>{"ads/films/ad_a.mp4", "ads/films/ad_b.mp4", "ads/films/ad_a.mp4"}));

    const Reply film = ask("/ads/films/ad_b.mp4");
    EXPECT_EQ(film.status, 200);
    EXPECT_EQ(AsText(film.body), "second");
    EXPECT_EQ(film.contentType, "video/mp4");
    for (const std::string_view path :
         {"/ads/films/team_clip.mp4", "/ads/films/../films/ad_a.mp4", "/ads/films/", "/ads/other"})
        EXPECT_EQ(ask(path).status, 404) << path;
    EXPECT_EQ(ask("/ads/rewarded", "POST").status, 405);
}

}  // namespace
}  // namespace QFN::Server
