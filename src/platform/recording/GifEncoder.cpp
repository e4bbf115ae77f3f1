/*
 * Turns RGBA frames into an animated GIF by reducing each to at most 256 colours and packing the
 * colour indexes with LZW. Pixels are first put into coarse colour bins; a palette is fixed or
 * made from the fullest bins, and each bin is matched to its nearest palette entry once. EncodeGif
 * checks all frames before it writes, then emits the header, the shared table and one image block
 * a frame. The code tree and the index buffer are allocated once and used again for each frame.
 */
#include "platform/recording/GifEncoder.h"

#include <array>
#include <stdexcept>

#include "engine/render/Bitmap.h"

namespace QFN {
namespace {

// Codes 0 to 255 are single colours, 256 clears the table and 257 ends the data. Strings get 258
// up to 4095, the largest code of 12 bits.
constexpr int MinCodeSize = 8;
constexpr int ClearCode = 1 << MinCodeSize;
constexpr int MaxCode = 4095;

/// Colours are looked up by their top four bits a channel.
constexpr int Bins = 16 * 16 * 16;

// Alpha is ignored. The colour (200, 100, 50) gives 12, 6 and 3, so bin 12 * 256 + 6 * 16 + 3 =
// 3171.
int BinOf(const std::uint8_t* rgba) { return (rgba[0] >> 4) << 8 | (rgba[1] >> 4) << 4 | rgba[2] >> 4; }

struct Palette {
    std::array<std::array<std::uint8_t, 3>, 256> colors{};

    /// The nearest entry to a bin's middle, found on first use.
    std::uint8_t IndexOf(int bin) {
        // A reference into the cache, where -1 means not looked up yet. The search below thus runs
        // once a bin for each palette, not once a pixel.
        std::int16_t& known = _indexOfBin[bin];
        if (known >= 0) return static_cast<std::uint8_t>(known);
        // Bin 3171 has its middle at (200, 104, 56).
        const int r = (bin >> 8) * 16 + 8, g = (bin >> 4 & 15) * 16 + 8, b = (bin & 15) * 16 + 8;
        int best = 0, bestDistance = INT32_MAX;
        for (int i = 0; i < 256; ++i) {
            const int dr = colors[i][0] - r, dg = colors[i][1] - g, db = colors[i][2] - b;
            // Green weighs most, as the eye sees its differences best. The largest sum, 9 * 255 *
            // 255, fits an int easily.
            const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
            // On a tie the lower index wins, so copies of entry 0 that fill up a palette are not
            // chosen.
            if (distance < bestDistance) best = i, bestDistance = distance;
        }
        known = static_cast<std::int16_t>(best);
        return static_cast<std::uint8_t>(best);
    }

private:
    std::vector<std::int16_t> _indexOfBin = std::vector<std::int16_t>(Bins, -1);
};

/// Six reds, seven greens and six blues, evenly spread; the last four entries are greys.
Palette FixedPalette() {
    Palette palette;
    // Entries lie at r * 42 + g * 6 + b. The loops fill 6 * 7 * 6 = 252 of them and the greys the
    // last four, which makes 256.
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                palette.colors[i++] = {std::uint8_t(r * 51), std::uint8_t(g * 255 / 6), std::uint8_t(b * 51)};
    for (std::uint8_t grey : {64, 96, 160, 192}) palette.colors[i++] = {grey, grey, grey};
    return palette;
}

/// The 256 busiest bins of a picture, each as the mean of its pixels.
Palette PaletteOf(const Bitmap& frame) {
    // For each bin the sums of red, green and blue, then the number of pixels.
    std::vector<std::array<std::uint64_t, 4>> sums(Bins);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* pixel = frame.At(x, y);
            auto& sum = sums[BinOf(pixel)];
            sum[0] += pixel[0], sum[1] += pixel[1], sum[2] += pixel[2], ++sum[3];
        }
    std::vector<int> order(Bins);
    for (int bin = 0; bin < Bins; ++bin) order[bin] = bin;
    // Stable, so bins with equal counts keep their order and the same picture gives the same
    // palette.
    std::ranges::stable_sort(order, [&](int a, int b) { return sums[a][3] > sums[b][3]; });
    Palette palette;
    for (int i = 0; i < 256; ++i) {
        const auto& sum = sums[order[i]];
        // The picture has fewer than 256 used bins. Entry 0 is the busiest bin and has pixels,
        // since EncodeGif refuses frames without a size.
        if (sum[3] == 0) {
            palette.colors[i] = palette.colors[0];
            continue;
        }
        palette.colors[i] = {std::uint8_t(sum[0] / sum[3]), std::uint8_t(sum[1] / sum[3]),
                             std::uint8_t(sum[2] / sum[3])};
    }
    return palette;
}

/// Packs codes into the sub-blocks of an image's data.
class CodeWriter {
public:
    explicit CodeWriter(Bytes& out) : _out(out) {}

    void Put(int code, int size) {
        // Codes are packed from the lowest bit up. The 9-bit code 256 gives a zero byte and leaves
        // a single 1 bit waiting. At most 7 bits wait here, so a code of 12 fits the 32 bits.
        _bits |= static_cast<std::uint32_t>(code) << _count;
        _count += size;
        while (_count >= 8) {
            Byte(static_cast<std::uint8_t>(_bits & 0xff));
            _bits >>= 8;
            _count -= 8;
        }
    }

    void Finish() {
        // The unused high bits of the last byte stay zero. The zero length written at the end
        // closes the list of sub-blocks.
        if (_count > 0) Byte(static_cast<std::uint8_t>(_bits & 0xff));
        Flush();
        _out.push_back(0);
    }

private:
    void Byte(std::uint8_t byte) {
        _block.push_back(byte);
        // A sub-block's length is a single byte, so 255 is the most it can hold.
        if (_block.size() == 255) Flush();
    }
    void Flush() {
        if (_block.empty()) return;
        _out.push_back(static_cast<std::uint8_t>(_block.size()));
        _out.insert(_out.end(), _block.begin(), _block.end());
        _block.clear();
    }

    Bytes& _out;
    std::vector<std::uint8_t> _block;
    std::uint32_t _bits = 0;
    int _count = 0;
};

// LZW: `current` is the code of the longest known string so far, and tree[current * 256 + index]
// the code of that string with one more index, or 0 for none. Zero is free for this, since strings
// get codes from 258. The indexes 5, 5, 5, 5 write 5, then 258 for the pair, then 5.
void Compress(std::span<const std::uint8_t> indexes, Bytes& out, std::vector<std::uint16_t>& tree) {
    out.push_back(MinCodeSize);
    CodeWriter writer(out);
    int codeSize = MinCodeSize + 1;
    int maxCode = ClearCode + 1;
    // The tree still holds the strings of the frame before.
    std::ranges::fill(tree, 0);
    writer.Put(ClearCode, codeSize);
    int current = -1;
    for (const std::uint8_t index : indexes) {
        if (current < 0) {
            current = index;
            continue;
        }
        std::uint16_t& next = tree[static_cast<size_t>(current) * 256 + index];
        if (next != 0) {
            current = next;
            continue;
        }
        writer.Put(current, codeSize);
        next = static_cast<std::uint16_t>(++maxCode);
        // Code 512 is the first to need 10 bits, so the width grows as soon as that entry is made.
        // The reader widens at the same code.
        if (maxCode >= (1 << codeSize)) ++codeSize;
        // The table is full. The clear code still goes out at 12 bits, and both sides then start
        // again with 9.
        if (maxCode == MaxCode) {
            writer.Put(ClearCode, codeSize);
            std::ranges::fill(tree, 0);
            codeSize = MinCodeSize + 1;
            maxCode = ClearCode + 1;
        }
        current = index;
    }
    if (current >= 0) {
        writer.Put(current, codeSize);
        // The reader makes an entry of the last code too, and widens its codes as that entry asks.
        if (maxCode + 1 >= (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    writer.Put(ClearCode, codeSize);
    // The clear code just written has set the reader back to 9 bits, so the end code has that
    // width.
    writer.Put(ClearCode + 1, MinCodeSize + 1);
    writer.Finish();
}

// Low byte first: 300 becomes 0x2c, 0x01.
void PutShort(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xff));
}

void PutPalette(Bytes& out, const Palette& palette) {
    for (const auto& color : palette.colors) out.insert(out.end(), color.begin(), color.end());
}

}  // namespace

Bytes EncodeGif(std::span<const Bitmap> frames, int delayHundredths, GifColorTable table) {
    if (frames.empty()) throw std::invalid_argument("[GifEncoder] A clip needs a frame");
    const int width = frames.front().width, height = frames.front().height;
    for (const Bitmap& frame : frames)
        if (frame.width != width || frame.height != height || frame.channels != 4)
            throw std::invalid_argument("[GifEncoder] Every frame must be RGBA of the first one's size");
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff)
        throw std::invalid_argument("[GifEncoder] A frame's size must be between 1 and 65535");

    const bool local = table == GifColorTable::GifColorTableDynamic;
    // The dynamic table also begins with the first frame's palette, which serves as the global
    // one.
    Palette global = table == GifColorTable::GifColorTableFixed ? FixedPalette() : PaletteOf(frames.front());

    Bytes out;
    const std::string_view header = "GIF89a";
    out.insert(out.end(), header.begin(), header.end());
    PutShort(out, width);
    PutShort(out, height);
    out.push_back(0xf7);  // a global table of 256 colours
    out.push_back(0);
    out.push_back(0);
    PutPalette(out, global);
    // Loops for ever.
    const std::uint8_t loop[] = {0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                 'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), std::begin(loop), std::end(loop));

    // One row of 256 for each of the 4096 codes, over a million entries, so it is made once for
    // the whole clip.
    std::vector<std::uint16_t> tree(static_cast<size_t>(MaxCode + 1) * 256);
    std::vector<std::uint8_t> indexes(static_cast<size_t>(width) * height);
    for (size_t f = 0; f < frames.size(); ++f) {
        const Bitmap& frame = frames[f];
        // Overwriting `global` is possible because its colours are already in the output. The
        // first frame keeps it, and with a shared table the bins already matched serve all later
        // frames.
        Palette& palette = local && f > 0 ? (global = PaletteOf(frame)) : global;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indexes[static_cast<size_t>(y) * width + x] = palette.IndexOf(BinOf(frame.At(x, y)));

        const std::uint8_t control[] = {0x21, 0xf9, 4, 0x04};  // each frame stays in place
        out.insert(out.end(), std::begin(control), std::end(control));
        PutShort(out, delayHundredths);
        out.push_back(0);
        out.push_back(0);

        out.push_back(0x2c);
        PutShort(out, 0);
        PutShort(out, 0);
        PutShort(out, width);
        PutShort(out, height);
        // 0x87 announces a table of 256 colours right after this byte; 0 means that the frame uses
        // the global one.
        out.push_back(local ? 0x87 : 0);
        if (local) PutPalette(out, palette);
        Compress(indexes, out, tree);
    }
    out.push_back(0x3b);
    return out;
}

}  // namespace QFN
