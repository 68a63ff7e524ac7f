// A PNG written as its rows come and compressed on the way, so that a picture of any size costs a
// few of its rows in memory, never the whole of it. 8-bit RGBA, rows from the top; each row is
// filtered with whichever of the five PNG filters leaves the smallest sum of bytes taken as signed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace app {

class PngStream {
public:
    // Takes the file's bytes in order; false when they could not be kept, which ends the stream.
    using Sink = std::function<bool(const unsigned char* bytes, std::size_t size)>;

    PngStream(int width, int height, Sink sink); // writes the signature and the header
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // The next row, width * 4 bytes. False once the sink refused or every row was given.
    bool addRow(const unsigned char* rgba);
    // After the last row: the rest of the compressed data and the end chunk. False when a row is
    // missing or the sink refused.
    bool finish();

private:
    struct Deflater;
    bool writeChunk(const char type[4], const unsigned char* data, std::size_t size);
    bool deflateInto(bool last);
    const std::vector<unsigned char>& filtered(const unsigned char* row);

    int height_;
    int rowsGiven_ = 0;
    bool failed_ = false;
    Sink sink_;
    std::unique_ptr<Deflater> deflater_;
    std::vector<unsigned char> previous_;                 // the row before, unfiltered (zeros above the first)
    std::vector<std::vector<unsigned char>> candidates_; // one filtered row per filter, its type byte first
    std::vector<unsigned char> out_;                      // compressed bytes waiting for their chunk
};

} // namespace app
