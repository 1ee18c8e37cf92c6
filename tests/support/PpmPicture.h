#pragma once

#include "core/raster/RasterSurface.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace curvillon {

// A picture in binary PPM (P6) form, red, green, blue per pixel: the format
// any image viewer opens, for drawings kept as files beside the tests.
struct PpmPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgb> pixels; // row by row

    [[nodiscard]] Rgb At(std::int32_t x, std::int32_t y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }

    // As every other picture offers them, for the pixel questions.
    [[nodiscard]] std::int32_t Width() const { return width; }
    [[nodiscard]] std::int32_t Height() const { return height; }
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return At(x, y); }
};

// The pixels of anything offering Width(), Height() and PixelAt(x, y).
template <typename Picture>
PpmPicture PictureOf(const Picture& picture)
{
    PpmPicture ppm{picture.Width(), picture.Height(), {}};
    ppm.pixels.reserve(static_cast<std::size_t>(ppm.width) * static_cast<std::size_t>(ppm.height));
    for (std::int32_t y = 0; y < ppm.height; ++y)
        for (std::int32_t x = 0; x < ppm.width; ++x)
            ppm.pixels.push_back(picture.PixelAt(x, y));
    return ppm;
}

// Reads what WritePpm() writes; nothing if the file is missing or not such a picture.
inline std::optional<PpmPicture> ReadPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    PpmPicture picture;
    int maxValue = 0;
    if (!(in >> magic >> picture.width >> picture.height >> maxValue) || magic != "P6" || maxValue != 255 ||
        picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    in.get(); // the one whitespace byte before the pixels
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (Rgb& pixel : picture.pixels) {
        char rgb[3];
        if (!in.read(rgb, 3))
            return std::nullopt;
        pixel = {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                 static_cast<std::uint8_t>(rgb[2])};
    }
    return picture;
}

inline bool WritePpm(const std::string& path, const PpmPicture& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const Rgb& pixel : picture.pixels)
        out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    return static_cast<bool>(out);
}

} // namespace curvillon
