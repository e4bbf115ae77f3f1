/*
 * Turns a `DrawList` into pixels with OpenGL ES 3, for the window in `Draw` or for a bitmap in
 * `Capture`. Both go through `Render`, which uploads new textures and the list's geometry, draws
 * the mask shapes onto their sheet and then the visible batches of each changed part. The vertex
 * and index buffers are bound once in the constructor, and later calls rely on their staying
 * bound. Colours are premultiplied from upload through blending, and only `Capture` turns them
 * back. Helper threads prepare pixels, while the calls to the driver stay on the calling thread.
 */
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <thread>

#include "engine/render/Shaders.h"
#include "engine/render/pixels/PixelLoops.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"

namespace QFN {

/// Shared by a texture and the device, so that either can go first.
struct DeviceTexture {
    // 0 once the device that made it is gone, which makes `Bind` start over with a new record.
    GLuint name = 0;
    /// The shape of the storage the driver keeps for it, fixed once given: pixels of another shape need a new name.
    int width = 0, height = 0, levels = 0;
    // One channel per pixel instead of four.
    bool isMask = false;
};

namespace {

/// Deeper mipmaps would blend neighbours in an atlas.
constexpr int DeepestMipmap = 3;

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1. The
// attribute remembers the array buffer bound at this moment, so that must be bound first;
// refilling the same buffer later keeps the attribute valid.
void Describe(GLuint index, GLint count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(DrawList::Point),
                          reinterpret_cast<const void*>(offset));
}

// The result picks the shader program and is its key in `_programs`. The low bits hold the count
// of textures less one, so a batch with three textures under a mask gives `2 | Shaders::Masked`.
unsigned FeaturesOf(const DrawList& list, const DrawList::Batch& batch) {
    unsigned features = batch.textureCount - 1;
    if (batch.mask != DrawList::None) features |= Shaders::Masked;
    if (batch.effect == DrawList::None) return features;
    const Effect& effect = list.effects[batch.effect];
    if (effect.Tones()) features |= Shaders::Toned;
    if (effect.Wipes()) features |= Shaders::Wiped;
    if (effect.Covers()) features |= Shaders::Covered;
    return features;
}

}  // namespace

// Calls no graphics functions, as helper threads run it too.
GraphicsDevice::Levels GraphicsDevice::LevelsOf(Bitmap bitmap, bool mipmaps) {
    Levels made{.levels = std::vector<Bitmap>(1)};
    std::vector<Bitmap>& levels = made.levels;
    levels[0] = std::move(bitmap);
    // Done before the smaller levels are made, so that they are derived from premultiplied colour
    // and blend like the top one.
    if (levels[0].channels == 4) made.opaque = PixelLoops::Premultiply(levels[0].pixels);
    for (int level = 1; mipmaps && level <= DeepestMipmap; ++level) {
        const Bitmap& above = levels.back();
        // A narrow picture goes on shrinking along its longer side: 4 by 1 gives 2 by 1, then 1 by
        // 1, and stops there.
        if (above.width == 1 && above.height == 1) break;
        Bitmap next;
        next.width = std::max(above.width / 2, 1);
        next.height = std::max(above.height / 2, 1);
        next.channels = above.channels;
        next.pixels = PixelLoops::HalfSize(above.pixels, above.width, above.height, above.channels);
        levels.push_back(std::move(next));
    }
    return made;
}

GraphicsDevice::GraphicsDevice() : _white(Bitmap(1, 1, 4, 255), {.mipmaps = false}) {
    const auto said = [](GLenum name) {
        // The driver may return null, which becomes an empty text.
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        return std::string(text ? text : "");
    };
    const std::string driver = said(GL_RENDERER);
    _isSoftware = driver.starts_with("llvmpipe") || driver.starts_with("softpipe");
    Device& device = System<Device>();
    device.graphicsDeviceName = driver;
    device.graphicsDeviceVendor = said(GL_VENDOR);
    device.graphicsDeviceVersion = said(GL_VERSION);

    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // Each attribute reads neighbouring members of `Point` in one go: x, y, w, then u, v, then
    // gain, bias, slot, then the four colour bytes. Reordering those members breaks this without a
    // compile error.
    Describe(0, 3, GL_FLOAT, offsetof(DrawList::Point, x));
    Describe(1, 2, GL_FLOAT, offsetof(DrawList::Point, u));
    Describe(2, 3, GL_FLOAT, offsetof(DrawList::Point, gain));
    Describe(3, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Point, color));
    glEnable(GL_BLEND);
    // For premultiplied colour: white at half alpha is stored as 0.5 in all four channels, and
    // over black it gives 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    // Rows are packed without gaps. With the default of 4, a one-channel picture 3 pixels wide
    // would be read as if each row had a byte of padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

GraphicsDevice::~GraphicsDevice() {
    // The context takes its objects with it. Textures that live on must upload themselves again to the next one.
    for (const auto& texture : _textures) texture->name = 0;
}

// Returns the parts of the window that were written. With `Lost`, the picture is kept in `_shown`
// and copied over whole; with `Swapped`, it is drawn whole each time; otherwise the window still
// holds the last picture and only `changed` is drawn.
std::vector<PixelRect> GraphicsDevice::Draw(const DrawList& list, Color background, std::span<const PixelRect> changed,
                                            BackBuffer backBuffer) {
    const PixelRect whole{0, 0, list.size.width, list.size.height};
    if (backBuffer != BackBuffer::Lost) {
        // Should the window stop keeping it, the next picture is drawn whole.
        _shown.Resize({});
        if (backBuffer == BackBuffer::Swapped) {
            // With the size forgotten, the first picture after a return to a kept back buffer no
            // longer matches it and is drawn whole.
            _backBuffer = {};
            Render(list, background, 0, list.size, std::span(&whole, 1));
            return {whole};
        }
        // Stores the new size and compares the old one: after a resize nothing in the window can
        // be reused.
        if (std::exchange(_backBuffer, list.size) != list.size) changed = std::span(&whole, 1);
        Render(list, background, 0, list.size, changed);
        return {changed.begin(), changed.end()};
    }
    _backBuffer = {};
    // Must come before `Resize`, which makes the sizes equal and leaves the new storage without a
    // picture.
    if (_shown.size != list.size) changed = std::span(&whole, 1);
    _shown.Resize(list.size);
    Render(list, background, _shown.framebuffer, list.size, changed);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _shown.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The copy obeys the scissor, which `Render` leaves on and set to the last thing it drew.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, list.size.width, list.size.height, 0, 0, list.size.width, list.size.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return {whole};
}

Bitmap GraphicsDevice::Capture(const DrawList& list, Color background, PixelSize size) {
    // An empty size asks for the list's own.
    if (size.width <= 0 || size.height <= 0) size = list.size;
    _capture.Resize(size);
    const PixelRect whole{0, 0, list.size.width, list.size.height};
    Render(list, background, _capture.framebuffer, size, std::span(&whole, 1));
    Bitmap picture(size.width, size.height);
    // Reads from the framebuffer that `Render` leaves bound. The rows come bottom first, hence the
    // flip below.
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    PixelLoops::FlipRows(picture.pixels, picture.height);
    PixelLoops::Unpremultiply(picture.pixels);
    return picture;
}

void GraphicsDevice::Target::Resize(PixelSize wanted) {
    // Returning early keeps the pixels, which `Draw` needs in `_shown` when it repaints only the
    // changed parts.
    if (size == wanted) return;
    size = wanted;
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default filter expects mipmaps, and without them the texture could not be sampled, as
    // the mask sheet is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// `within` is in pixels of the list, while `size` is that of the target; the two differ when a
// capture is scaled. What lies outside `within` keeps its old pixels.
void GraphicsDevice::Render(const DrawList& list, Color background, unsigned framebuffer, PixelSize size,
                            std::span<const PixelRect> within) {
    // A count of one means that no texture holds the record any more, so its name can be given
    // back to the driver.
    std::erase_if(_textures, [](const auto& texture) {
        if (texture.use_count() > 1) return false;
        glDeleteTextures(1, &texture->name);
        return true;
    });
    PrepareUploads(list);
    glBufferData(GL_ARRAY_BUFFER, std::span(list.points).size_bytes(), list.points.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(list.indices).size_bytes(), list.indices.data(), GL_STREAM_DRAW);
    // Comes before the target is bound, as the shapes are drawn to a framebuffer and viewport of
    // their own.
    if (!list.masks.empty()) DrawMaskShapes(list);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.width, size.height);
    // List pixels per target pixel: a list 1000 wide drawn 500 wide gives 2.
    _targetScale = {static_cast<float>(list.size.width) / static_cast<float>(size.width),
                    static_cast<float>(list.size.height) / static_cast<float>(size.height)};
    const bool scaled = size != list.size;
    // Every target pixel that the cut touches, so that a thin clip still shows.
    const auto scissor = [&](const PixelRect& cut) {
        if (!scaled) return glScissor(cut.x, cut.y, cut.width, cut.height);
        // Rounds outwards. At a scale of 2, a cut from 3 to 7 becomes 1.5 to 3.5 and so covers
        // pixels 1 to 3.
        const auto left = static_cast<int>(std::floor(static_cast<float>(cut.x) / _targetScale.x));
        const auto bottom = static_cast<int>(std::floor(static_cast<float>(cut.y) / _targetScale.y));
        const auto right = static_cast<int>(std::ceil(static_cast<float>(cut.x + cut.width) / _targetScale.x));
        const auto top = static_cast<int>(std::ceil(static_cast<float>(cut.y + cut.height) / _targetScale.y));
        glScissor(left, bottom, right - left, top - bottom);
    };
    glEnable(GL_SCISSOR_TEST);
    // Premultiplied like all other colours here.
    glClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    // For each part, `Within` refills `_ranges` with what to draw of each batch. It has to run
    // even when the target is scaled, so it stands first in the condition.
    for (const PixelRect& part : within) {
        // A target of another size may have pixels at the edges of the opaque art that none of it paints.
        if (list.Within(part, _ranges) || scaled) {
            // Clearing obeys the scissor, so the picture around the part survives.
            scissor(part);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (std::size_t b = 0; b < list.batches.size(); ++b) {
            const DrawList::Batch& batch = list.batches[b];
            // Shapes of masks are on the sheet already, and an empty range has nothing to show in
            // this part.
            if (batch.drawsMask != DrawList::None || _ranges[b].indexCount == 0) continue;
            // Keeps the batch inside the part just prepared; beyond it, a translucent batch would
            // be blended a second time onto the old picture.
            const PixelRect cut = Clipped(Clipped(batch.scissor, batch.reach), part);
            if (cut.width <= 0 || cut.height <= 0) continue;
            // Opaque colour covers what is under it whatever the blending: without it the driver need not read that.
            if (batch.opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
            scissor(cut);
            DrawBatch(list, batch, _ranges[b]);
        }
    }
    // A picture that no part drew is handed over all the same, or its new pixels would count as a change in every
    // frame.
    const auto handOver = [&](int unit, const Texture* texture) {
        if (HasNewPixels(texture)) Bind(unit, texture);
    };
    for (const DrawList::Batch& batch : list.batches) {
        for (int slot = 0; slot < batch.textureCount; ++slot) handOver(slot, batch.textures[slot]);
    }
    for (const Effect& effect : list.effects) {
        handOver(Shaders::Brush, effect.brush);
        handOver(Shaders::Fabric, effect.fabric);
        for (const Effect::Cover& cover : effect.covers) handOver(Shaders::FirstCover, cover.shape);
    }
    // The last batch may have turned it off, and the mask shapes of the next picture are drawn
    // without setting it.
    glEnable(GL_BLEND);
    // Mask shapes are drawn at the list's own scale, before `Render` works out the next one.
    _targetScale = {1, 1};
    // The entries are keyed by address, so none may outlive this picture and be taken for a later
    // texture.
    _prepared.clear();
}

void GraphicsDevice::DrawMaskShapes(const DrawList& list) {
    // Only ever grows, so a picture with fewer masks does not remake the storage. Neither side is
    // below 1.
    _maskSheet.Resize({std::max({_maskSheet.size.width, list.maskSheet.width, 1}),
                       std::max({_maskSheet.size.height, list.maskSheet.height, 1})});
    glBindFramebuffer(GL_FRAMEBUFFER, _maskSheet.framebuffer);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, list.maskSheet.width, list.maskSheet.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const DrawList::Batch& batch : list.batches) {
        if (batch.drawsMask == DrawList::None) continue;
        const DrawList::Mask& mask = list.masks[batch.drawsMask];
        // Shifts the whole picture so that the mask's bounds land on its place on the sheet: with
        // bounds at x 300 and a place at 20, the viewport starts at -280. The size stays that of
        // the list, so nothing is scaled.
        glViewport(mask.sheetX - mask.bounds.x, mask.sheetY - mask.bounds.y, list.size.width, list.size.height);
        // Keeps the shape from spilling onto its neighbours on the sheet.
        glScissor(mask.sheetX, mask.sheetY, mask.bounds.width, mask.bounds.height);
        DrawBatch(list, batch, {batch.firstIndex, batch.indexCount});
    }
    // Stays bound for the masked batches that `Render` draws next.
    glActiveTexture(GL_TEXTURE0 + Shaders::MaskSheet);
    glBindTexture(GL_TEXTURE_2D, _maskSheet.texture);
}

// Draws only `range` of the batch's indices, into whatever framebuffer, viewport and scissor the
// caller has set.
void GraphicsDevice::DrawBatch(const DrawList& list, const DrawList::Batch& batch, DrawList::Range range) {
    const unsigned features = FeaturesOf(list, batch);
    unsigned& program = _programs[features];
    // Built at first use and kept. `PrepareUploads` may have built it already.
    if (!program) program = Shaders::Build(features);
    glUseProgram(program);
    for (int slot = 0; slot < batch.textureCount; ++slot) Bind(slot, batch.textures[slot]);
    if (batch.mask != DrawList::None) SetMasks(program, list, batch.mask);
    if (batch.effect != DrawList::None) SetEffect(program, list.effects[batch.effect]);
    // With an index buffer bound, the last argument is an offset in bytes: first index 30 becomes
    // 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)));
}

void GraphicsDevice::SetMasks(unsigned program, const DrawList& list, int innermost) const {
    // An empty, inverted mask lets everything through.
    constexpr DrawList::Mask open{.inverted = true};
    std::array<PixelRect, Shaders::MaxNestedMasks> bounds;
    std::array<std::array<GLint, 3>, Shaders::MaxNestedMasks> places{};
    // Goes from the innermost mask outwards. Past the outermost one, `open` fills the remaining
    // places, as its own parent is `None`; the shader gets the same number of masks each time.
    for (int depth = 0, index = innermost; depth < Shaders::MaxNestedMasks; ++depth) {
        const DrawList::Mask& mask = index == DrawList::None ? open : list.masks[index];
        bounds[depth] = mask.bounds;
        places[depth] = {mask.sheetX, mask.sheetY, mask.inverted};
        index = mask.parent;
    }
    // Passes the rectangles as plain integers, which relies on `PixelRect` being exactly x, y,
    // width and height in that order.
    glUniform4iv(glGetUniformLocation(program, "maskBounds"), bounds.size(), &bounds[0].x);
    glUniform2f(glGetUniformLocation(program, "targetScale"), _targetScale.x, _targetScale.y);
    glUniform3iv(glGetUniformLocation(program, "maskPlaces"), places.size(), places[0].data());
}

// The program must be in use already, since uniforms are set on the current one. A name that the
// program lacks has location -1, which the driver ignores.
void GraphicsDevice::SetEffect(unsigned program, const Effect& effect) {
    const auto location = [&](const char* name) { return glGetUniformLocation(program, name); };
    glUniform4f(location("tone"), effect.glow, effect.flash, effect.grey, effect.dissolve);
    glUniform4fv(location("hsva"), 1, &effect.hsva.x);
    if (!effect.Wipes() && !effect.Covers()) return;
    glUniform4fv(location("picture"), 1, &effect.picture.x);
    // Without a brush this binds the white texture, so the unit does not keep one from an earlier
    // effect.
    Bind(Shaders::Brush, effect.brush);
    if (!effect.Covers()) return;

    Bind(Shaders::Fabric, effect.fabric);
    std::array<Vec4, 3> places, ranges, fabrics;
    std::array<Vec2, 3> amounts;
    // `n` moves on in the last statement of the loop, so anything added must come before that. A
    // cover without a shape still fills its place, with the white texture bound.
    for (int n = 0; const Effect::Cover& cover : effect.covers) {
        Bind(Shaders::FirstCover + n, cover.shape);
        places[n] = cover.place;
        ranges[n] = cover.range;
        fabrics[n] = cover.fabric;
        amounts[n++] = {cover.blend, cover.darkness};
    }
    glUniform4fv(location("coverPlaces"), 3, &places[0].x);
    glUniform4fv(location("coverRanges"), 3, &ranges[0].x);
    glUniform4fv(location("coverFabrics"), 3, &fabrics[0].x);
    glUniform2fv(location("coverAmounts"), 3, &amounts[0].x);
}

// Null stands for a single white pixel. The texture is left bound to the unit, which `Upload`
// depends on.
void GraphicsDevice::Bind(int unit, const Texture* wanted) {
    const Texture& texture = wanted ? *wanted : _white;
    // True for a texture never drawn before and for one whose former device is gone.
    if (!texture._uploaded || !texture._uploaded->name) {
        texture._uploaded = _textures.emplace_back(std::make_shared<DeviceTexture>());
        glGenTextures(1, &texture._uploaded->name);
        // A new name has no pixels, so the upload below must happen even if the texture itself did
        // not change.
        texture._changed = true;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture._uploaded->name);
    if (texture._changed || texture._wantsPainting) Upload(texture);
}

// Must hold in just those cases in which `Bind` would upload, or `Render` would miss a picture
// that no batch drew.
bool GraphicsDevice::HasNewPixels(const Texture* texture) {
    return texture &&
           (!texture->_uploaded || !texture->_uploaded->name || texture->_changed || texture->_wantsPainting);
}

// Decodes and shrinks new pictures on several threads while this one builds programs and uploads
// what is finished. Textures it passes over, or that fail, are uploaded when `Bind` first meets
// them.
void GraphicsDevice::PrepareUploads(const DrawList& list) {
    std::vector<const Texture*> wanted;
    // Takes each texture once, so that no two threads work on the same one.
    const auto consider = [&](const Texture* texture) {
        // One that paints itself does so on this thread, as it is bound.
        if (!texture || texture->_wantsPainting || std::ranges::find(wanted, texture) != wanted.end()) return;
        if (texture->_uploaded && texture->_uploaded->name && !texture->_changed) return;
        // One with neither pixels nor a loader leaves nothing to prepare.
        if (texture->_pixels || texture->_load) wanted.push_back(texture);
    };
    for (const DrawList::Batch& batch : list.batches) {
        for (int slot = 0; slot < batch.textureCount; ++slot) consider(batch.textures[slot]);
    }
    for (const Effect& effect : list.effects) {
        consider(effect.brush);
        consider(effect.fabric);
        for (const Effect::Cover& cover : effect.covers) consider(cover.shape);
    }
    // A single picture gains nothing from another thread: Upload makes its levels itself.
    if (wanted.size() < 2) return;

    std::vector<std::optional<Levels>> done(wanted.size());
    std::vector<std::atomic<bool>> ready(wanted.size());
    // `next` deals out the textures, one index to each taker; `readied` counts the finished ones
    // and wakes the waiting thread.
    std::atomic<std::size_t> next = 0, readied = 0;
    const auto work = [&] {
        // Each thread reads its own textures, whose loaders may run on any thread.
        for (std::size_t i; (i = next++) < wanted.size();) {
            const Texture& texture = *wanted[i];
            try {
                // Pixels decoded here become the levels themselves: the texture loads them again when it needs them.
                if (texture._pixels) {
                    done[i] = LevelsOf(*texture._pixels, texture._options.mipmaps);
                } else if (std::optional<Bitmap> decoded = texture._load()) {
                    done[i] = LevelsOf(std::move(*decoded), texture._options.mipmaps);
                }
            } catch (const std::exception&) {
                // Left to Upload, which tries again on this thread and says what failed.
                done[i] = {};
            }
            // The release makes `done[i]` visible to whoever sees the flag set. The flag comes
            // before the count, so a thread woken by the count finds it.
            ready[i].store(true, std::memory_order_release);
            readied.fetch_add(1, std::memory_order_release);
            readied.notify_one();
        }
    };
    // The number of cores may be reported as 0, which still has to give one helper.
    const auto threads = std::min<std::size_t>(wanted.size(), std::max(std::thread::hardware_concurrency(), 1u));
    // Declared after all that the helpers use, so on leaving it is destroyed first and joins them
    // while those objects still exist.
    std::vector<std::jthread> helpers;
    for (std::size_t n = 0; n < threads; ++n) helpers.emplace_back(work);
    // Meanwhile the programs that the list draws with are built, which the driver takes a while to do.
    for (const DrawList::Batch& batch : list.batches) {
        // Done on this thread because the graphics context belongs to it.
        unsigned& program = _programs[FeaturesOf(list, batch)];
        if (!program) program = Shaders::Build(FeaturesOf(list, batch));
    }
    // Each is handed to the driver as soon as it is ready, in the order in which they come, while the others are still
    // being readied.
    std::vector<bool> handed(wanted.size());
    for (std::size_t handedOver = 0; handedOver < wanted.size();) {
        // Read before the scan: if a texture becomes ready during it, the count no longer equals
        // `seen` and the wait below returns at once.
        const std::size_t seen = readied.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (handed[i] || !ready[i].load(std::memory_order_acquire)) continue;
            handed[i] = true;
            ++handedOver;
            // Nothing was decoded, but the texture counts as handed over, or the loop would never
            // end.
            if (!done[i]) continue;
            // Must be stored before `Bind`, whose upload looks here for the levels. Unit 0 serves
            // only to have it bound somewhere.
            _prepared[wanted[i]] = std::move(*done[i]);
            Bind(0, wanted[i]);
        }
        if (handedOver < wanted.size()) readied.wait(seen, std::memory_order_acquire);
    }
}

// Called from `Bind`, with the texture's record in place and its name bound to the active unit.
void GraphicsDevice::Upload(const Texture& texture) {
    const auto prepared = _prepared.find(&texture);
    // Takes the levels made by a helper if there are any, and otherwise makes them now.
    const Levels made = prepared != _prepared.end() ? std::move(prepared->second)
                                                    : LevelsOf(texture.Pixels(), texture._options.mipmaps);
    if (prepared != _prepared.end()) _prepared.erase(prepared);
    const bool isMask = made.levels[0].channels == 1;
    // The storage is made once with all its levels and then filled, which the software driver does in half the time
    // that it takes to grow it level by level.
    DeviceTexture& device = *texture._uploaded;
    const Bitmap& top = made.levels[0];
    const auto levels = static_cast<int>(made.levels.size());
    // Storage from `glTexStorage2D` cannot change its shape, so other dimensions, levels or
    // channels need new storage. Pixels of the same shape just overwrite the old ones.
    if (device.width != top.width || device.height != top.height || device.levels != levels ||
        device.isMask != isMask) {
        // A count of 0 means a fresh name without storage, which can be used as it is. Otherwise
        // the name is replaced and bound again, as deleting it also unbinds it.
        if (device.levels) {
            glDeleteTextures(1, &device.name);
            glGenTextures(1, &device.name);
            glBindTexture(GL_TEXTURE_2D, device.name);
        }
        glTexStorage2D(GL_TEXTURE_2D, levels, isMask ? GL_R8 : GL_RGBA8, top.width, top.height);
        device = {.name = device.name, .width = top.width, .height = top.height, .levels = levels, .isMask = isMask};
    }
    for (int level = 0; level < levels; ++level) {
        const Bitmap& pixels = made.levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, pixels.width, pixels.height, isMask ? GL_RED : GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.pixels.data());
    }

    const auto set = [](GLenum parameter, GLint value) { glTexParameteri(GL_TEXTURE_2D, parameter, value); };
    // The swizzles below repeat a mask's one channel in all four, so a value of 128 reads as white
    // at about half alpha, already premultiplied.
    const TextureOptions& options = texture._options;
    set(GL_TEXTURE_SWIZZLE_G, isMask ? GL_RED : GL_GREEN);
    set(GL_TEXTURE_SWIZZLE_B, isMask ? GL_RED : GL_BLUE);
    set(GL_TEXTURE_SWIZZLE_A, isMask ? GL_RED : GL_ALPHA);
    set(GL_TEXTURE_WRAP_S, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    set(GL_TEXTURE_WRAP_T, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    set(GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    set(GL_TEXTURE_MAX_LEVEL, DeepestMipmap);
    // From now on `Bind` only binds the texture, until something marks it as changed again.
    texture._changed = false;
    texture._opaque = made.opaque;
    texture.DropPixels();
}

}  // namespace QFN
