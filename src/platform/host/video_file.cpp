/*
 * Opens a movie through the FFmpeg function table and hands out its video frames one by one. open
 * builds the demuxer, decoder, frame and packet inside one Codec, which nextFrame then drives: it
 * asks the decoder for a frame first and feeds it another packet only when it wants more. When the
 * file runs out the decoder is drained, and mDone stays set until rewind clears it.
 */
#include "platform/host/video_file.h"

#include "platform/host/ffmpeg_library.h"

namespace host {

namespace {

// Only called once open() found the libraries.
const FFmpeg& f()
{
    return *ffmpeg();
}

} // namespace

// Owns the FFmpeg objects of one movie. The pointers start null and FFmpeg's free functions accept
// null, so an early return from open releases just what was made by then.
struct VideoFile::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    // Set once reading has ended and the decoder was told to give up its remaining frames.
    bool flushing = false;

    ~Codec()
    {
        f().sws_freeContext(scaler);
        f().av_packet_free(&packet);
        f().av_frame_free(&frame);
        f().avcodec_free_context(&decoder);
        f().avformat_close_input(&format);
    }
};

std::unique_ptr<VideoFile> VideoFile::open(const std::string& path)
{
    if (ffmpeg() == nullptr)
        return nullptr;
    std::unique_ptr<VideoFile> file(new VideoFile);
    file->mCodec = std::make_unique<Codec>();
    Codec& c = *file->mCodec;
    if (f().avformat_open_input(&c.format, path.c_str(), nullptr, nullptr) != 0)
        return nullptr;
    if (f().avformat_find_stream_info(c.format, nullptr) < 0)
        return nullptr;
    const AVCodec* codec = nullptr;
    c.stream = f().av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (c.stream < 0 || codec == nullptr)
        return nullptr;
    const AVStream* stream = c.format->streams[c.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    // Both sides must lie in 1 to 4096; checked before a decoder is allocated.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kLargestSide ||
        parameters->height > kLargestSide)
        return nullptr;
    c.decoder = f().avcodec_alloc_context3(codec);
    if (c.decoder == nullptr || f().avcodec_parameters_to_context(c.decoder, parameters) < 0 ||
        f().avcodec_open2(c.decoder, codec, nullptr) < 0)
        return nullptr;
    c.frame = f().av_frame_alloc();
    c.packet = f().av_packet_alloc();
    if (c.frame == nullptr || c.packet == nullptr)
        return nullptr;
    file->mWidth = parameters->width;
    file->mHeight = parameters->height;
    const AVRational rate =
        f().av_guess_frame_rate(c.format, const_cast<AVStream*>(stream), nullptr);
    // The duration is the inverse of the rate: 30000/1001 frames a second gives about 0.0334 s.
    // Without a valid rate the default stays.
    if (rate.num > 0 && rate.den > 0)
        file->mFrameSeconds = double(rate.den) / rate.num;
    return file;
}

VideoFile::~VideoFile() = default;

void VideoFile::rewind()
{
    Codec& c = *mCodec;
    f().av_seek_frame(c.format, c.stream, 0, AVSEEK_FLAG_BACKWARD);
    // Drops frames still buffered from the old position and takes the decoder out of its drained
    // state; without this it would accept no packets after the end was reached.
    f().avcodec_flush_buffers(c.decoder);
    c.flushing = false;
    mDone = false;
}

bool VideoFile::nextFrame(uint8_t* pixels, int rowBytes)
{
    Codec& c = *mCodec;
    while (!mDone) {
        const int received = f().avcodec_receive_frame(c.decoder, c.frame);
        if (received == 0) {
            // A stream may change size mid-way: only frames of the opened size are shown.
            if (c.frame->width != mWidth || c.frame->height != mHeight) {
                f().av_frame_unref(c.frame);
                continue;
            }
            // The context is reused while the pixel format stays the same. Source and target sizes
            // are equal, so this converts the format without scaling.
            c.scaler = f().sws_getCachedContext(
                c.scaler, mWidth, mHeight, AVPixelFormat(c.frame->format), mWidth, mHeight,
                AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
            if (c.scaler == nullptr) {
                mDone = true;
                return false;
            }
            // BGRA is packed into a single plane. The buffer must hold mHeight rows of rowBytes,
            // each at least four bytes a pixel: 2560 for a width of 640.
            uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
            const int strides[4] = {rowBytes, 0, 0, 0};
            f().sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, mHeight, planes, strides);
            f().av_frame_unref(c.frame);
            return true;
        }
        if (received == AVERROR_EOF) {
            mDone = true;
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            mDone = true;
            return false;
        }
        // The decoder wants input but there is none left to give, so this is the end; going on
        // would loop for ever.
        if (c.flushing) {
            mDone = true;
            return false;
        }
        const int read = f().av_read_frame(c.format, c.packet);
        if (read < 0) {
            // A failed read of any kind starts the drain, not just the end of the file. The null
            // packet makes the decoder release frames it held back for reordering.
            c.flushing = true;
            f().avcodec_send_packet(c.decoder, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped. The decoder keeps its own
        // reference to what it is sent, so the packet is released either way.
        if (c.packet->stream_index == c.stream)
            f().avcodec_send_packet(c.decoder, c.packet);
        f().av_packet_unref(c.packet);
    }
    return false;
}

} // namespace host
