#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The host's movie decoder, over FFmpeg: the frames of a movie file's first video stream, in
// turn, as 32-bit BGRA pixels (blue first in memory) into a buffer of the caller's.
namespace host {

class VideoFile {
public:
    // Movies larger than this in either direction are refused.
    static constexpr int kLargestSide = 4096;

    // Null when the file is missing, holds no video stream FFmpeg decodes, or is too large.
    static std::unique_ptr<VideoFile> open(const std::string& path);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Seconds a frame is shown, from the stream's frame rate (1/25 when it gives none).
    double frameSeconds() const { return mFrameSeconds; }

    // Back to the first frame.
    void rewind();
    // Decodes the next frame into `pixels`, rows of `rowBytes` top row first; false at the end.
    bool nextFrame(uint8_t* pixels, int rowBytes);
    bool isDone() const { return mDone; }

private:
    VideoFile() = default;
    struct Codec;
    std::unique_ptr<Codec> mCodec;
    int mWidth = 0;
    int mHeight = 0;
    double mFrameSeconds = 1.0 / 25;
    bool mDone = false;
};

} // namespace host
