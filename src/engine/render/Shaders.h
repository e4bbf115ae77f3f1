#pragma once

namespace QFN::Shaders {

/// What a program does beyond drawing one texture. Each combination is compiled when it is first needed, so that
/// plain sprites pay for none of it. The two lowest bits hold a number.
enum Feature : unsigned { ExtraTextureCount = 3, Masked = 4, Toned = 8, Wiped = 16, Covered = 32 };

/// The texture units after those of a batch's own textures.
enum Unit : int { MaskSheet = 4, Brush, Fabric, FirstCover };

constexpr int MaxNestedMasks = 3;

/// Compiles and links a program, and leaves it in use. Throws when the driver refuses it.
[[nodiscard]] unsigned Build(unsigned features);

}  // namespace QFN::Shaders
