/*
 * Runs asset loading, reference-counted caching and object pooling on the stack that the base
 * fixture builds. Resources are asked for by name, and a plain cache request is filled only by the
 * next reload, after which time has to pass before a handle gives its asset. The pool tests extend
 * the same fixture with a pattern and a parent node, and use its clock to prove that callbacks of
 * an earlier use are dropped. Error texts gathered in the log are part of the expected result.
 */
#include "assets/AssetsFixture.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/pools/AsyncGoPool.h"
#include "assets/pools/MemoryStreamPool.h"
#include "assets/pools/SimpleGOPool.h"
#include "assets/resources/PreloadPrefabCommand.h"
#include "engine/animation/Tweens.h"

namespace QFN {
namespace {

using testing::ElementsAre;

struct Resources : AssetsFixture {
    // Asks for one sprite that exists and one that does not, so a single reload meets both
    // outcomes.
    struct Provider : ResourceProviderBase {
        void CacheResources(IResourceCache& cache) override { Preload<Sprite>(cache, {"coin", "no such sprite"}); }
    };

    // Both come from the same context, so what `generic` holds appears in the counts that `cache`
    // prints.
    IResourceCacheHandle& cache = context.Resolve<IResourceCacheHandle>();
    GenericResourceProvider& generic = context.Resolve<GenericResourceProvider>();
};

TEST_F(Resources, ALoadedAssetStaysUntilNobodyHoldsIt) {
    auto& assets = *stack.AssetsManager;
    const auto queued = assets.LoadAsync<Sprite>("coin");
    EXPECT_TRUE(queued.IsPending());
    IAssetLoaded<Sprite> coin = Settle(queued).Value();
    EXPECT_EQ(coin.Get()->name, "coin");
    assets.ReleaseAssets();
    // With `coin` still held, ReleaseAssets has kept the sprite, and the value is there without a
    // Settle. The second hold is given back at once, which leaves `coin` as the last one.
    assets.LoadAsync<Sprite>("coin").Value().Dispose();
    coin.Dispose();
    assets.ReleaseAssets();
    EXPECT_TRUE(Settle(assets.LoadAsync<Sprite>("coin")).Value().Get());

    // The index has one entry for these two.
    EXPECT_TRUE(Settle(assets.LoadAsync<Template>("Spinner")).Value().Get());
    EXPECT_TRUE(Settle(assets.LoadAsync<Sprite>("spinner")).Value().Get());
    // A name that is not in the index gives an empty value and no error, unlike the wrong type and
    // the empty name below.
    EXPECT_FALSE(Settle(assets.LoadAsync<Sprite>("no such sprite")).Value());
    EXPECT_THAT(log.errors, ElementsAre());

    EXPECT_FALSE(assets.LoadAsync<Template>("coin").Value());
    EXPECT_FALSE(assets.LoadAsync<Template>("").Value());
    EXPECT_THAT(log.errors, ElementsAre("Can not cast from Sprite to Template while getting coin",
                                        "[Resources] Trying to load asset with empty filename"));
    // The folder after the levels folder makes the name: "x" and "1.M3L" are dropped, LEVELS is
    // lowered and Paris keeps its case.
    EXPECT_EQ(Match3LevelsLoader::GetLevelAssetName("x/LEVELS/Paris/1.M3L"), "levels_Paris");
}

TEST_F(Resources, AProviderPreloadsAndGivesBackOnlyItsOwnReferences) {
    Provider provider;
    provider.InitializeByContext(context);
    provider.CacheResources(cache);
    // Caching has only registered the names; until a reload there is nothing to hand out.
    EXPECT_FALSE(provider.GetPreloaded<Sprite>("coin"));
    cache.ReloadAll();
    // The first reload is still running, and a second one on top of it is refused.
    EXPECT_THROW(cache.ReloadAll(), std::logic_error);
    Pass(0.1);
    EXPECT_FALSE(cache.IsLoading());
    // One of the two names has no asset, yet progress reaches 1, so a failed load counts as
    // finished.
    EXPECT_EQ(cache.Progress(), 1);
    EXPECT_EQ(provider.GetAllPreloaded<Sprite>().size(), 1);
    EXPECT_THROW(std::ignore = provider.GetPreloaded<Template>("coin"), ResourceProviderException);

    Settle(generic.CacheAndLoadAsync<Sprite>(&generic, "star"));
    EXPECT_TRUE(provider.CacheAndLoadAsync<Sprite>(&provider, "star").IsResolved());
    provider.ReleaseCached("star");
    // The provider has already returned its one reference to "star" by name, so disposing must not
    // take another: 2 - 1 = 1 stays for `generic`. The list of callers keeps the provider's name
    // all the same.
    provider.DisposeResources();
    EXPECT_EQ(cache.ToString(), "star : {NumRefs: 1, Callers: GenericResourceProvider Provider }\n");
    EXPECT_TRUE(provider.CacheAndLoadAsync<Sprite>(this, "star").IsPending());
}

TEST_F(Resources, TheLastReleaseUnloadsForGoodAndACountNeverFallsBelowNothing) {
    auto first = cache.CacheResource<Sprite>(&generic, "star");
    auto second = cache.CacheResource<Sprite>(&generic, "star");
    cache.ReloadAll();
    Pass(0.5);
    // Two requests by one caller make two references but name that caller once.
    EXPECT_EQ(cache.ToString(), "star : {NumRefs: 2, Callers: GenericResourceProvider }\n");
    cache.ReleaseCached("star");
    EXPECT_TRUE(second.Get());

    // A cast shares its handle's one reference, so these two releases give back more than was taken.
    const auto cast = first.Cast<Sprite>();
    first.Release();
    auto copy = cast;
    // The count is already 0 here and has to stay there. If it fell to -1, the new request further
    // down would bring it to 0 instead of 1.
    copy.Release();
    EXPECT_FALSE(first.Get());
    EXPECT_EQ(cache.ToString(), "");
    cache.UnloadDead();
    // `second` was never released itself, but it depends on the count that the other handles used
    // up.
    EXPECT_FALSE(second.Get());
    cache.ReloadAll();
    Pass(0.5);
    EXPECT_FALSE(second.Get()) << "a reload brings back only what someone holds";

    const auto again = cache.CacheResource<Sprite>(&generic, "star");
    cache.ReloadAll();
    Pass(0.5);
    EXPECT_TRUE(again.Get());
    EXPECT_EQ(cache.ToString(), "star : {NumRefs: 1, Callers: GenericResourceProvider }\n");
}

TEST_F(Resources, AFailedLoadDoesNotStopAReload) {
    Publish("downloadable/rome/map", "Forum");
    const auto forum = cache.CacheResource<Bytes>(this, "Forum");
    // The first round sets the fault on the host and the second lifts it. The same handle is empty
    // after one reload and filled by the next, without being requested again.
    for (const bool isHostDown : {true, false}) {
        Misbehave(Host::Fault::Missing, isHostDown ? 3 : 0);
        cache.ReloadAll();
        Pass(1);
        EXPECT_FALSE(cache.IsLoading());
        EXPECT_EQ(!forum.Get(), isHostDown);
    }
}

TEST_F(Resources, PreloadingATemplateFailsIfThereIsNone) {
    PreloadPrefabCommand present("Spinner"), absent("NoSuchView");
    present.Execute(context);
    absent.Execute(context);
    Pass(0.1);
    EXPECT_EQ(present.CurrentStatus, CommandStatus::Success);
    EXPECT_EQ(absent.CurrentStatus, CommandStatus::Failure);
}

TEST_F(Resources, ALoadableShowsOnlyWhatItWasLastAskedFor) {
    auto& picture = Asset<Template>("LoadablePicture")->Instantiate<AsyncLoadableImage>();
    // "star" is at hand before the picture asks, while "coin" still has to load. The older request
    // can therefore finish last, and must not replace the newer picture.
    Settle(generic.CacheAndLoadAsync<Sprite>(this, "star"));
    picture.Show("coin");
    EXPECT_FALSE(picture.Image().IsEnabled());
    picture.Show("star");
    Pass(0.5);
    EXPECT_EQ(picture.Image().sprite->name, "star");
    picture.Show("heart");
    // Hiding withdraws the request for "heart", so its arrival does not switch the image on.
    picture.Hide();
    Pass(0.5);
    EXPECT_FALSE(picture.Image().IsEnabled());

    auto& holder = picture.GetNode().Add<AsyncLoadablePrefab>();
    // The callback belongs to a request that the next line overtakes, so it must never run.
    holder.Show("Shine", [](Node&) { FAIL(); });
    holder.Show("Spinner");
    Pass(0.5);
    ASSERT_EQ(holder.GetNode().ChildCount(), 1);
    EXPECT_EQ(holder.GetNode().Child(0).name, "Spinner");
    // Destroying the node gives back what its loadables held; the one reference left is the test's
    // own to "star".
    picture.GetNode().Destroy();
    EXPECT_THAT(cache.ToString(), testing::MatchesRegex("star : .NumRefs: 1[^\n]*\n"));
    EXPECT_THAT(log.errors, ElementsAre());
}

// Default member initializers run before the constructor's body, so `pattern` exists when the pool
// item is added to it.
struct Pools : Resources {
    Pools() { pattern.Add<StandardPoolItem>(); }
    Node& pattern = Node::Create("pattern");
    Node& parent = Node::Create("parent");
};

TEST_F(Pools, ReuseNodesAndCancelTheirLastUse) {
    int made = 0;
    GoPool pool(&pattern, &parent, 2, [&](Node&) { ++made; });
    Node& first = pool.Spawn();
    EXPECT_TRUE(first.IsActive());
    CallAfter(first.Get<StandardPoolItem>(), 0.1, [] { FAIL(); });
    RenderPoolExtensions::Release(&first);
    // A second release must not list the node twice, or two later spawns would share it.
    RenderPoolExtensions::Release(&first);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(&pool.Spawn(), &first);
    // This passes the 0.1 of the callback from the first use while the node is in use again, so a
    // callback that survived the release would fail the test.
    Pass(0.2);

    pool.Spawn().Destroy();
    pool.Spawn();
    pool.ForceReleaseAll();
    EXPECT_EQ(pool.FreeCount(), 2);
    // Two nodes are made ahead and one more replaces the destroyed node: 2 + 1 = 3. Reuse does not
    // call the function.
    EXPECT_EQ(made, 3);
    const Ref<Node> taken = &pool.Spawn();
    // Cleanup removes the free nodes only; the one in use stays under the parent.
    pool.Cleanup();
    engine.Step();
    EXPECT_THAT(parent.Children(), ElementsAre(taken.Get()));

    const Ref<Node> stranger = &pattern;
    RenderPoolExtensions::Release(stranger);
    EXPECT_FALSE(stranger);
    EXPECT_EQ(log.Count("not in pool. 'pattern'"), 1);
}

TEST_F(Pools, AnEffectReturnsOnceInEachUse) {
    pattern.Add<AutoReleaseEffect>();
    GoPool pool(&pattern, &parent, 1);
    int releases = 0;
    for (int use = 1; use <= 2; ++use) {
        auto* effect = pool.Spawn<AutoReleaseEffect>();
        engine.Step();
        effect->SetTime(0.5f);
        effect->SetCallback([&] { ++releases; });
        Pass(0.4);
        EXPECT_EQ(pool.FreeCount(), 0);
        Pass(1);
        EXPECT_EQ(pool.FreeCount(), 1);
        // A callback kept from the first use would run along with the second one's and make this 3
        // instead of 2.
        EXPECT_EQ(releases, use);
    }
}

TEST_F(Pools, OneByNameWaitsForItsTemplate) {
    AsyncGoPool pool("Spinner", &parent);
    EXPECT_THROW(pool.Spawn(), std::logic_error);
    Settle(pool.LoadPrefab(generic));
    EXPECT_EQ(pool.Spawn().name, "Spinner");
    pool.UnloadPrefab(generic);
    EXPECT_FALSE(pool.IsReady());
}

TEST_F(Pools, TheSharedOneKeepsAListForEachTemplate) {
    auto& pool = SimpleGOPool::Instance();
    const Asset<Template> spinner = "Spinner";
    pool.PreWarmPool(spinner, 1);
    Node& row = pool.GetObjectFromPool(spinner);
    int releases = 0;
    row.Require<PooledItem>().onReleasedEvent.Add(this, [&] { ++releases; });
    // What the row's last use started must not reach its next one.
    row.SetActive(true);
    Tweens::MoveX(row, 500, 0.2f);
    CallAfter(&row.Require<PooledItem>(), 0.1, [] { FAIL(); });
    // The return has to stop both the tween and the delayed call, which would otherwise end within
    // the 0.3 that pass during the next use.
    pool.ReturnObjectToPool(row);
    EXPECT_EQ(row.Parent()->name, "[Pool]Spinner");
    EXPECT_EQ(pool.GetObjectFromPool(&pattern).name, "pattern");
    EXPECT_EQ(&pool.GetObjectFromPool(spinner), &row);
    row.SetActive(true);
    Pass(0.3);
    EXPECT_LT(row.Position().x, 500);
    pool.ReturnObjectToPool(row);
    // The row goes back twice but the listener hears it once, because it is dropped with the use
    // in which it was added.
    EXPECT_EQ(releases, 1);
    row.Destroy();
    // The destroyed row was in the free list, and must be passed over for a living node.
    EXPECT_TRUE(pool.GetObjectFromPool(spinner).IsAlive());
}

TEST(MemoryStreamPool, HandsOutTheSmallestStreamAboveTheSize) {
    MemoryStreamPool pool(0, 10);
    for (const size_t size : {4000, 1000, 9000}) pool.Release(std::make_unique<MemoryStreamPoolAble>(size));
    // The stream of exactly 1000 is not enough, since the capacity has to be above the size, so
    // 4000 is chosen over 9000. Obtain below then gives the smallest one left, 1000.
    EXPECT_EQ(pool.ObtainOfSize(1000)->MemoryStream.capacity(), 4000);
    EXPECT_GE(pool.ObtainOfSize(10'000)->MemoryStream.capacity(), 10'000);
    EXPECT_EQ(pool.Obtain()->MemoryStream.capacity(), 1000);
}

}  // namespace
}  // namespace QFN
