// What reading a player's photo costs the server.
#include <jpeglib.h>
#include <png.h>

#include <fstream>

#include "StandIn.h"
#include "server/handlers/FaceService.h"

namespace QFN {
namespace {

constexpr int Side = 4096;

/// A smooth picture, which packs small however large it is. Its rows are made one at a time.
void FillRow(int y, std::vector<std::uint8_t>& row, int channels) {
    for (int x = 0; x < Side; ++x)
        for (int channel = 0; channel < channels; ++channel)
            row[x * channels + channel] = static_cast<std::uint8_t>((x + y * (channel + 1)) / 32);
}

std::string Jpeg(bool progressive, bool fullColour) {
    jpeg_compress_struct writer{};
    jpeg_error_mgr errors{};
    writer.err = jpeg_std_error(&errors);
    jpeg_create_compress(&writer);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&writer, &out, &size);
    writer.image_width = writer.image_height = Side;
    writer.input_components = 3;
    writer.in_color_space = JCS_RGB;
    jpeg_set_defaults(&writer);
    // The defaults halve the colours each way, as cameras do; full colour keeps them at every pixel.
    if (fullColour) writer.comp_info[0].h_samp_factor = writer.comp_info[0].v_samp_factor = 1;
    if (progressive) jpeg_simple_progression(&writer);
    jpeg_start_compress(&writer, TRUE);
    std::vector<std::uint8_t> row(Side * 3);
    while (writer.next_scanline < writer.image_height) {
        FillRow(static_cast<int>(writer.next_scanline), row, 3);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&writer, rows, 1);
    }
    jpeg_finish_compress(&writer);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&writer);
    free(out);
    return bytes;
}

std::string Png(bool interlaced) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, size_t count) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), count);
        },
        nullptr);
    png_set_IHDR(png, info, Side, Side, 8, PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(Side * 4);
    for (int pass = 0, passes = png_set_interlace_handling(png); pass < passes; ++pass) {
        for (int y = 0; y < Side; ++y) {
            FillRow(y, row, 4);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

size_t StatusLine(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name)) return std::stoul(line.substr(name.size())) << 10;
    return 0;
}

/// How far the process's resident memory rose above where it was, at its highest while the work ran.
size_t PeakGrowth(const std::function<void()>& work) {
    const size_t before = StatusLine("VmRSS:");
    // Lowers the highest mark to the present.
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    return StatusLine("VmHWM:") - before;
}

// Every photo that it takes is read within what one photo may take, a progressive JPEG too, and one that could not be
// is turned away with that reason.
TEST_F(StandIn, ReadsEveryKindOfPhotoWithinItsBound) {
    const struct {
        const char* name;
        std::string picture;
        int status;
    } photos[] = {
        {"a JPEG", Jpeg(false, true), 200},
        {"a progressive JPEG", Jpeg(true, false), 200},
        {"a progressive JPEG in full colour", Jpeg(true, true), 413},
        {"a PNG", Png(false), 200},
        {"an interlaced PNG", Png(true), 200},
    };
    Ask<RPC::Core::Login>();
    const httplib::Headers keys{
        {"app_id", "tamsprig"}, {"app_key", "tamsprig-local-faces"}, {"User-Id", uid}, {"Device-Key", DeviceKey()}};
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.name);
        const std::string request =
            Data(Data::Map{{"image", ToBase64(AsBytes(photo.picture))}, {"gallery_name", "world"}}).ToJson();
        int status = 0;
        std::string body;
        const size_t growth = PeakGrowth([&] {
            if (const auto answer = Client().Post("/faces/recognize", keys, request, "application/json"))
                std::tie(status, body) = std::pair(answer->status, answer->body);
        });
        EXPECT_EQ(status, photo.status) << body;
        if (photo.status == 413) EXPECT_THAT(body, testing::HasSubstr("would take more than 64 MB to read"));
        EXPECT_LT(growth, size_t{Server::Faces::Decoding::MostBytesAPhoto});
        fmt::print("{}: {} bytes, {:.1f} MB at most while it was read\n", photo.name, photo.picture.size(),
                   static_cast<double>(growth) / (1 << 20));
    }
}

}  // namespace
}  // namespace QFN
