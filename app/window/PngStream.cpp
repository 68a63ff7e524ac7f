/*
 * Encodes a PNG row by row: addRow filters a row against the one before it and feeds it to zlib,
 * whose output gathers in out_ until it fills an IDAT chunk for the sink. The constructor sends
 * the signature and header, then exactly height rows must follow before finish flushes the rest. A
 * failure sets failed_, which stays set and makes later calls return false.
 */
#include "app/window/PngStream.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

constexpr std::size_t chunkBytes = std::size_t(1) << 16; // compressed bytes an IDAT chunk carries
constexpr int bytesPerPixel = 4;

void putBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// PNG's Paeth predictor: the neighbour closest to left + up - upLeft. For 10, 20 and 12 the
// estimate is 18, at distances 8, 2 and 6, so up (20) is chosen. Ties go to left, then up;
// decoders rely on that order.
int paeth(int left, int up, int upLeft) {
    int estimate = left + up - upLeft;
    int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

} // namespace

struct PngStream::Deflater {
    z_stream stream{};
    // Must stay declared after stream, which has to be zeroed first: null allocator fields make
    // zlib use its own.
    bool ready = deflateInit(&stream, Z_DEFAULT_COMPRESSION) == Z_OK;
    ~Deflater() {
        if (ready) deflateEnd(&stream);
    }
};

PngStream::PngStream(int width, int height, Sink sink)
    : height_(height), sink_(std::move(sink)), deflater_(std::make_unique<Deflater>()),
      previous_(std::size_t(width) * bytesPerPixel, 0),
      candidates_(5, std::vector<unsigned char>(std::size_t(width) * bytesPerPixel + 1)) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The last three bytes stay 0: deflate compression, the standard filter set, no interlacing.
    unsigned char header[13] = {};
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8; // bits a channel
    header[9] = 6; // RGBA
    // The size and zlib are checked before the sink is called, so a stream that fails there sends
    // no bytes.
    failed_ = width <= 0 || height <= 0 || !deflater_->ready || !sink_(signature, sizeof signature) ||
              !writeChunk("IHDR", header, sizeof header);
}

PngStream::~PngStream() = default;

bool PngStream::addRow(const unsigned char* rgba) {
    if (failed_ || rowsGiven_ == height_) return false;
    const std::vector<unsigned char>& row = filtered(rgba);
    // Only after filtered(), which still needs the old row as the one above.
    std::memcpy(previous_.data(), rgba, previous_.size());
    ++rowsGiven_;
    deflater_->stream.next_in = const_cast<unsigned char*>(row.data());
    deflater_->stream.avail_in = uInt(row.size());
    return deflateInto(false);
}

bool PngStream::finish() {
    if (failed_ || rowsGiven_ != height_) return false;
    return deflateInto(true) && writeChunk("IEND", nullptr, 0);
}

// Each filter's row, scored by the sum of its bytes taken as signed; the smallest one wins.
const std::vector<unsigned char>& PngStream::filtered(const unsigned char* row) {
    const unsigned char* up = previous_.data();
    std::array<long, 5> score{};
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        int upLeft = i >= bytesPerPixel ? up[i - bytesPerPixel] : 0;
        // Listed in PNG's filter numbering, because the index is written out as the row's type
        // byte.
        const int predictions[5] = {0, left, up[i], (left + up[i]) / 2, paeth(left, up[i], upLeft)};
        for (std::size_t filter = 0; filter < 5; ++filter) {
            // Wraps modulo 256, which the decoder undoes: 3 predicted as 250 gives -247, stored as
            // 9.
            auto byte = static_cast<unsigned char>(row[i] - predictions[filter]);
            candidates_[filter][i + 1] = byte;
            // The size of the byte as a signed value: 250 stands for -6 and scores 6.
            score[filter] += byte < 128 ? byte : 256 - byte;
        }
    }
    std::size_t best = 0;
    for (std::size_t filter = 1; filter < 5; ++filter)
        if (score[filter] < score[best]) best = filter;
    candidates_[best][0] = static_cast<unsigned char>(best);
    return candidates_[best];
}

// Compresses what waits in the stream's input, handing full chunks on; with `last`, ends the data.
bool PngStream::deflateInto(bool last) {
    z_stream& stream = deflater_->stream;
    for (;;) {
        std::size_t had = out_.size();
        // Grows to a whole chunk to give zlib room behind the bytes already waiting; the resize
        // after deflate cuts it back to what was written.
        out_.resize(chunkBytes);
        stream.next_out = out_.data() + had;
        stream.avail_out = uInt(chunkBytes - had);
        int result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        out_.resize(chunkBytes - stream.avail_out);
        if (result == Z_STREAM_ERROR) return !(failed_ = true);
        bool full = out_.size() == chunkBytes;
        if (full || (last && result == Z_STREAM_END)) {
            if (!out_.empty() && !writeChunk("IDAT", out_.data(), out_.size())) return false;
            out_.clear();
        }
        // Without last, returns only when the input is used up, so the row buffer can be refilled,
        // and when zlib had room to spare; a full chunk means another pass. With last, loops until
        // zlib reports the stream's end.
        if (last ? result == Z_STREAM_END : !full && stream.avail_in == 0) return true;
    }
}

bool PngStream::writeChunk(const char type[4], const unsigned char* data, std::size_t size) {
    unsigned char length[4], crc[4];
    putBigEndian(length, std::uint32_t(size));
    // The checksum covers the type and the data, but not the length.
    uLong sum = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) sum = crc32(sum, data, uInt(size));
    putBigEndian(crc, std::uint32_t(sum));
    failed_ = failed_ || !sink_(length, 4) || !sink_(reinterpret_cast<const unsigned char*>(type), 4) ||
              (size > 0 && !sink_(data, size)) || !sink_(crc, 4);
    return !failed_;
}

} // namespace app
