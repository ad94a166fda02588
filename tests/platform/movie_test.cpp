// The intro movie player on movies that libavcodec's own encoder makes: the frame buffer's
// rows and alignment, the centred quad, a click that skips only at its release, and movies
// that cannot be played.

#include "stage_window.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/scripted_input.h"
#include "platform/host/video_file.h"
#include "platform/shell/movie_player.h"

#include "platform/host/ffmpeg_library.h"

#include <cstdint>
#include <string>

namespace {

// A movie of solid frames in one colour, FFV1 in Matroska; false when it could not be made.
bool MakeMovie(const std::string& path, int width, int height, int frames, uint8_t r, uint8_t g,
               uint8_t b)
{
    // FFmpeg is reached through a table of functions, which is null when the library is not
    // available; no movie can be made then.
    if (host::ffmpeg() == nullptr)
        return false;
    const host::FFmpeg& f = *host::ffmpeg();
    AVFormatContext* format = nullptr;
    if (f.avformat_alloc_output_context2(&format, nullptr, "matroska", path.c_str()) < 0)
        return false;
    const AVCodec* codec = f.avcodec_find_encoder(AV_CODEC_ID_FFV1);
    // A missing codec leaves both pointers null. Such failures are gathered in ok instead of
    // returning early, so every path from here on reaches the cleanup at the end, whose free calls
    // accept null.
    AVStream* stream = codec != nullptr ? f.avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = codec != nullptr ? f.avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = f.av_frame_alloc();
    AVPacket* packet = f.av_packet_alloc();
    bool ok = stream != nullptr && encoder != nullptr && frame != nullptr && packet != nullptr;
    if (ok) {
        encoder->width = width;
        encoder->height = height;
        // Four bytes per pixel, blue first and the last unused, which is the order in which the
        // fill loop writes them.
        encoder->pix_fmt = AV_PIX_FMT_BGR0;
        // One tick is a 25th of a second, so the frame number can serve directly as the timestamp.
        encoder->time_base = AVRational{1, 25};
        stream->time_base = encoder->time_base;
        // The order matters: the encoder must be open before its parameters are copied to the
        // stream, and the header needs both those parameters and an open output.
        ok = f.avcodec_open2(encoder, codec, nullptr) == 0 &&
             f.avcodec_parameters_from_context(stream->codecpar, encoder) >= 0 &&
             f.avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
             f.avformat_write_header(format, nullptr) >= 0;
    }
    if (ok) {
        frame->format = encoder->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = f.av_frame_get_buffer(frame, 32) >= 0;
    }
    auto drain = [&] {
        while (f.avcodec_receive_packet(encoder, packet) == 0) {
            // Writing the header may replace the stream's time base, so timestamps are converted
            // from the encoder's. In a stream counting milliseconds, frame 3 at 1/25 becomes 120.
            f.av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, ready for the
            // next receive.
            f.av_interleaved_write_frame(format, packet);
        }
    };
    for (int n = 0; ok && n < frames; ++n) {
        // The encoder may still hold a reference to the previous frame's pixels; this gives the
        // frame its own copy before they are overwritten.
        f.av_frame_make_writable(frame);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows are stepped by linesize, not by width * 4, because alignment pads them: 321
                // pixels need 1284 bytes, which is not a multiple of 32.
                uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 4;
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = 0;
            }
        frame->pts = n;
        ok = f.avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the encoder that the input has ended. The packets it still holds must
        // be written before the trailer closes the movie.
        f.avcodec_send_frame(encoder, nullptr);
        drain();
        f.av_write_trailer(format);
    }
    // Freeing the format context does not close its output file, so that is done first.
    if (format != nullptr && format->pb != nullptr)
        f.avio_closep(&format->pb);
    f.av_packet_free(&packet);
    f.av_frame_free(&frame);
    f.avcodec_free_context(&encoder);
    f.avformat_free_context(format);
    return ok;
}

class MoviePlayerTest : public StageWindow {
protected:
    std::string Movie(const std::string& name, int width, int height, int frames)
    {
        const std::string path = folder() / name;
        // EXPECT is used because an ASSERT returns without a value, which a function returning a
        // string cannot do. The near-red colour is what the drawing test looks for.
        EXPECT_TRUE(MakeMovie(path, width, height, frames, 250, 10, 10)) << path;
        return path;
    }
};

} // namespace

TEST_F(MoviePlayerTest, AMovieOddInWidthHasWholeRowsOfEightAndIsDrawnCentred)
{
    Korva::RealMoviePlayer player;
    ASSERT_EQ(player.openFile(Movie("narrow.mkv", 321, 40, 3).c_str()), 1);
    EXPECT_EQ(player.width(), 321);
    EXPECT_EQ(player.height(), 40);
    // Rows are rounded up to a multiple of eight pixels: 321 becomes 328. The quad below is
    // centred by this row width and not by the movie's own width.
    EXPECT_EQ(player.rowWidth(), 328);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(player.frameBuffer()) % 32, 0u);
    EXPECT_GE(player.textureName(), unsigned(Korva::RealMoviePlayer::kTextureNameOffset));
    // In numbers, the quad runs from 348 to 676 across and from 364 to 404 in height.
    const Korva::MovieQuad quad = player.QuadIn(1024, 768);
    EXPECT_EQ(quad.left, (1024 - 328) / 2);
    EXPECT_EQ(quad.right, quad.left + 328);
    EXPECT_EQ(quad.bottom, (768 - 40) / 2);
    EXPECT_EQ(quad.top, quad.bottom + 40);
    // A larger movie is cropped alike on both sides.
    Korva::RealMoviePlayer wide;
    ASSERT_EQ(wide.openFile(Movie("wide.mkv", 1100, 16, 1).c_str()), 1);
    // 1100 rounds up to 1104, so left is -40 and 40 pixels fall outside the window on each side.
    EXPECT_EQ(wide.QuadIn(1024, 768).left, (1024 - 1104) / 2);

    // The frame shows the movie's colour in the middle, black around it.
    player.DrawFrame();
    const host::frameTap::Frame& shown = host::frameTap::lastFrame();
    ASSERT_EQ(shown.width, 1024);
    // Red is in the top byte and green in the next. The limits 200 and 40 leave room around the
    // movie's 250 and 10 for small changes in encoding and drawing.
    const uint32_t middle = shown.at(512, 384);
    EXPECT_GT(middle >> 24, 200u) << std::hex << middle;
    EXPECT_LT((middle >> 16) & 0xFF, 40u) << std::hex << middle;
    EXPECT_EQ(shown.at(10, 10) >> 8, 0u);
    // Row 354 is ten rows outside the movie, which covers 40 rows around the window's middle.
    EXPECT_EQ(shown.at(512, 384 - 30) >> 8, 0u) << "above the movie";
}

TEST_F(MoviePlayerTest, APressSkipsOnlyAtItsReleaseAndUnplayableMoviesAnswerMinusOne)
{
    host::Application app;
    const std::string path = Movie("short.mkv", 32, 16, 5);
    {
        Korva::RealMoviePlayer player;
        ASSERT_EQ(player.openFile(path.c_str()), 1);
        // Only the press is queued, with no release to follow it. play answers true when the movie
        // reached its end and false when it was skipped.
        host::script::feed(host::script::mouse(host::EventType::LeftMouseDown, 5, 5));
        EXPECT_TRUE(player.play(31)) << "held down, the movie runs to its end";
    }
    {
        Korva::RealMoviePlayer player;
        ASSERT_EQ(player.openFile(path.c_str()), 1);
        host::script::feed({host::script::mouse(host::EventType::LeftMouseDown, 5, 5),
                            host::script::mouse(host::EventType::LeftMouseUp, 5, 5)});
        EXPECT_FALSE(player.play(31)) << "the release skips it";
    }
    Korva::RealMoviePlayer player;
    // One player takes all three failures in a row, and afterwards it must hold no frame buffer.
    EXPECT_EQ(player.openFile((folder() / "missing.mkv").c_str()), -1);
    EXPECT_EQ(player.openFile(folder().write("text.mkv", "not a movie").c_str()), -1);
    EXPECT_EQ(player.openFile(Movie("huge.mkv", 4100, 2, 1).c_str()), -1)
        << "wider than 4096: no frame buffer for it";
    EXPECT_EQ(player.frameBuffer(), nullptr);
    // The caller owns the player it is given and deletes it through the base type.
    Korva::MoviePlayer* made = Korva::CreateMoviePlayer();
    EXPECT_EQ(made->openFile(path.c_str()), 1);
    delete made;
}
