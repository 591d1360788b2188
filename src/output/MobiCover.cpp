/*
 * Turns a PNG or JPEG cover picture into baseline JPEG bytes for a MOBI book. libpng's simplified
 * API or libjpeg first decodes the picture into an RgbImage. fitInto then shrinks it by area
 * averaging, and encodeJpeg writes it back out. makeMobiCoverImages runs this once for the cover
 * and once for the thumbnail, with jpegWithin lowering the quality and then the size until each
 * fits its byte limit. Both libjpeg paths route library errors through setjmp/longjmp, so a broken
 * picture gives an empty result.
 */
#include "output/MobiCover.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // 3 bytes per pixel, rows top to bottom

    // A default-constructed image is null; decoders return one to signal failure, and callers test
    // isNull before encoding.
    bool isNull() const { return width <= 0 || height <= 0; }
};

RgbImage decodePng(const QByteArray &bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    RgbImage image;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        return image;
    // Asking for 8-bit RGB makes libpng convert greyscale, palette and 16-bit inputs, so the
    // pixels always match RgbImage's 3 bytes per pixel.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // Transparent parts are shown on white, as an e-reader page would show them.
    const png_color white{255, 255, 255};
    // A row stride of 0 means tightly packed rows; the background colour is used when compositing
    // any alpha.
    if (!png_image_finish_read(&png, &white, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels = std::move(pixels);
    return image;
}

// libjpeg reports errors through a callback that must not return; it jumps back here.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// error_exit must not return, so it jumps back to the setjmp of the decoder or encoder that
// installed it. The cast works because manager is JpegError's first member, so info->err points at
// the whole struct.
void jumpOnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1); }

// Warnings and trace messages are dropped instead of printed; only error_exit stops the work.
void ignoreJpegWarning(j_common_ptr, int) { }

bool decodeJpegInto(const QByteArray &bytes, RgbImage &image)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnJpegError;
    error.manager.emit_message = ignoreJpegWarning;
    // setjmp returns nonzero only when jumpOnJpegError fires during a later libjpeg call.
    // Destroying the struct then frees libjpeg's allocations. By then image may already have its
    // width and height set.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    // Requesting RGB output makes libjpeg convert greyscale and YCbCr inputs to 3 components per
    // pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = int(info.output_width);
    image.height = int(info.output_height);
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 3);
    while (info.output_scanline < info.output_height) {
        // Each scanline is written straight into its row of pixels, at offset scanline × width ×
        // 3.
        JSAMPROW row = image.pixels.data() + size_t(info.output_scanline) * size_t(image.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

RgbImage decodeJpeg(const QByteArray &bytes)
{
    RgbImage image;
    // A fresh image is returned on failure because the jump may come after width and height were
    // set, which would otherwise pass isNull.
    if (!decodeJpegInto(bytes, image))
        return RgbImage();
    return image;
}

bool encodeJpegInto(const RgbImage &image, int quality, unsigned char *&buffer, unsigned long &size)
{
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With buffer null, jpeg_mem_dest lets libjpeg allocate and grow the output buffer; size
    // receives the final byte count.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info); // baseline, with a JFIF header
    // TRUE forces baseline quantisation tables, keeping low qualities baseline-compatible.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(image.pixels.data() + size_t(info.next_scanline) * size_t(image.width) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

QByteArray encodeJpeg(const RgbImage &image, int quality)
{
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = encodeJpegInto(image, quality, buffer, size);
    QByteArray jpeg = encoded ? QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size)) : QByteArray();
    // The buffer libjpeg allocated is released whether or not encoding finished; free of null does
    // nothing when nothing was allocated.
    std::free(buffer);
    return jpeg;
}

// Shrinks to fit in maxWidth x maxHeight, keeping the proportions, each new pixel the
// average of the area it covers. Never enlarges.
RgbImage fitInto(const RgbImage &image, int maxWidth, int maxHeight)
{
    // An image already inside the box is returned unchanged, so small pictures keep their own
    // pixels.
    if (image.width <= maxWidth && image.height <= maxHeight)
        return image;
    // The tighter of the two ratios wins. Example: 3200 × 2000 into 1600 × 2560 gives min(0.5,
    // 1.28) = 0.5, so the result is 1600 × 1000.
    const double scale = std::min(double(maxWidth) / image.width, double(maxHeight) / image.height);
    RgbImage small;
    // Truncation could leave a very thin picture with zero rows or columns, so each side is held
    // at one pixel or more.
    small.width = std::max(1, int(image.width * scale));
    small.height = std::max(1, int(image.height * scale));
    small.pixels.resize(size_t(small.width) * size_t(small.height) * 3);
    for (int y = 0; y < small.height; ++y) {
        // Source rows y0 up to y1 map onto output row y; in the example above, row 7 covers source
        // rows 14 and 15. The 64-bit products avoid int overflow, and y1 is kept above y0 so every
        // output pixel averages at least one source pixel.
        const int y0 = int(int64_t(y) * image.height / small.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * image.height / small.height));
        for (int x = 0; x < small.width; ++x) {
            const int x0 = int(int64_t(x) * image.width / small.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * image.width / small.width));
            uint64_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t *p = image.pixels.data() + (size_t(sy) * size_t(image.width) + size_t(x0)) * 3;
                for (int sx = x0; sx < x1; ++sx, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            // Adding half the count before dividing rounds to nearest: a sum of 5 over 2 pixels
            // gives (5 + 1) / 2 = 3, not 2.
            const uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint8_t *out = small.pixels.data() + (size_t(y) * size_t(small.width) + size_t(x)) * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return small;
}

// The best quality that fits the size limit, shrinking the picture when no quality does.
QByteArray jpegWithin(RgbImage image, qsizetype maxBytes)
{
    for (;;) {
        // Six qualities are tried per size, 90 down to 40. An empty result means the encoder
        // failed; it is returned as is, not retried.
        for (int quality = 90; quality >= 40; quality -= 10) {
            QByteArray jpeg = encodeJpeg(image, quality);
            if (jpeg.isEmpty() || jpeg.size() <= maxBytes)
                return jpeg;
        }
        // Below 32 pixels on a side the picture is not shrunk further, and an empty array reports
        // that no size fits.
        if (image.width < 32 || image.height < 32)
            return QByteArray();
        // Each round keeps three quarters of each side, so 1600 × 2560 becomes 1200 × 1920.
        image = fitInto(image, image.width * 3 / 4, image.height * 3 / 4);
    }
}

} // namespace

QByteArray jpegOfPicture(const QByteArray &picture, int quality)
{
    // Anything without the PNG signature goes to the JPEG decoder, whose failure gives a null
    // image.
    const RgbImage image = picture.startsWith("\x89PNG") ? decodePng(picture) : decodeJpeg(picture);
    // Quality goes straight to jpeg_set_quality, and the decoded size is kept with no fitting.
    return image.isNull() ? QByteArray() : encodeJpeg(image, quality);
}

bool pngHasTransparency(const QByteArray &png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.constData(), size_t(png.size())))
        return false;
    // A PNG whose format lacks the alpha flag reports false without decoding any pixels.
    if (!(image.format & PNG_FORMAT_FLAG_ALPHA)) {
        png_image_free(&image);
        return false;
    }
    // Pictures are often saved with an alpha channel that no pixel uses.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Every fourth byte from offset 3 is a pixel's alpha, and the first one below 255 decides. A
    // fully opaque image scans every pixel and returns false.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        if (pixels[alpha] != 255)
            return true;
    }
    return false;
}

MobiCoverImages makeMobiCoverImages(const QByteArray &picture)
{
    MobiCoverImages images;
    RgbImage image;
    // Unlike jpegOfPicture, the JPEG signature is required here too, so other data gets the read
    // error without reaching a decoder.
    if (picture.startsWith("\x89PNG"))
        image = decodePng(picture);
    else if (picture.startsWith("\xFF\xD8"))
        image = decodeJpeg(picture);
    if (image.isNull()) {
        images.error = QStringLiteral("封面图片无法读取（只能使用 PNG 或 JPEG 图片）");
        return images;
    }
    // The cover is fitted to 1600 × 2560 and then squeezed under mobiCoverMaxBytes; the thumbnail
    // is fitted to 180 × 240 and 16 KiB. Both start from the full decoded image.
    images.cover = jpegWithin(fitInto(image, 1600, 2560), mobiCoverMaxBytes);
    images.thumbnail = jpegWithin(fitInto(image, 180, 240), 16 * 1024);
    // Either empty result sets the error, yet the other image is still returned filled.
    if (images.cover.isEmpty() || images.thumbnail.isEmpty())
        images.error = QStringLiteral("封面图片无法编码为 JPEG");
    return images;
}
