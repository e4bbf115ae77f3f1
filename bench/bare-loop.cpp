// The floor that the rules' speed is measured against: a 9x9 board of five colours, runs of three or more, a straight
// fall, a random refill, and no special pieces, assist or log. A move lists every swap that makes a run, takes one at
// random and clears the cascades to rest. It prints the averages of a move and, last, the moves a second;
// bench/rules.sh builds it and counts its instructions a move.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
constexpr int kSide = 9, kRow = kSide + 4, kColours = 5, kMoves = 1'000'000;
static std::uint8_t board[kRow * kRow];  // 0 = empty; a rim of two empty cells spares the bounds checks
static std::uint64_t rng = 1, cleared, waves, listed, redeals;
static int at(int x, int y) { return (y + 2) * kRow + x + 2; }
static int pick(int n) {
    rng = rng * 6364136223846793005ULL + 1442695040888963407ULL;
    return int(((rng >> 32) * n) >> 32);
}
static bool inRun(int i) {
    auto same = [i](int step) { return board[i + step] == board[i]; };
    auto along = [&](int d) { return (same(-d) && (same(-2 * d) || same(d))) || (same(d) && same(2 * d)); };
    return along(1) || along(kRow);
}
static void deal() {
    for (auto& cell : board) cell = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            do {
                board[at(x, y)] = 1 + pick(kColours);
            } while (inRun(at(x, y)));
        }
}
static int listSwaps(std::pair<int, int>* out) {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int step : {1, kRow}) {
                const int a = at(x, y), b = a + step;
                if (!board[b] || board[a] == board[b]) continue;
                std::swap(board[a], board[b]);
                if (inRun(a) || inRun(b)) out[n++] = {a, b};
                std::swap(board[a], board[b]);
            }
    return n;
}
static bool resolveWave() {
    int hits[kSide * kSide], n = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (inRun(at(x, y))) hits[n++] = at(x, y);
    if (!n) return false;
    for (int i = 0; i < n; ++i) board[hits[i]] = 0;
    for (int x = 0; x < kSide; ++x) {
        int to = kSide - 1;
        for (int y = to; y >= 0; --y)
            if (board[at(x, y)]) board[at(x, to--)] = board[at(x, y)];
        while (to >= 0) board[at(x, to--)] = 1 + pick(kColours);
    }
    cleared += n;
    return true;
}
int main() {
    deal();
    const auto start = std::chrono::steady_clock::now();
    for (int move = 0, n; move < kMoves; ++move) {
        std::pair<int, int> swaps[2 * kSide * kSide];
        while (!(n = listSwaps(swaps))) {
            deal();
            ++redeals;
        }
        const auto [a, b] = swaps[pick(n)];
        std::swap(board[a], board[b]);
        for (listed += n; resolveWave();) ++waves;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("per move: %.2f swaps, %.2f waves, %.2f cleared; %d redeals\n%.0f\n", 1.0 * listed / kMoves,
                1.0 * waves / kMoves, 1.0 * cleared / kMoves, int(redeals), kMoves / took.count());
}
