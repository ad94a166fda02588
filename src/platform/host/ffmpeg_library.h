/*
 * Declares a table with one pointer for each FFmpeg function in use, and the call that hands it
 * out once it is filled. A single macro list drives both sides: here it declares the pointers, and
 * the loader expands it again to look up each symbol by the same name. Callers take the table from
 * ffmpeg(), check it for null, and call through its members, so their code needs no link to the
 * libraries.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// FFmpeg's libraries, opened when a movie is first asked for rather than linked into every
// program: their many dependencies would otherwise load with each test program, and the leak
// checker of the test builds trips over the thread-local storage they bring.
namespace host {

// The pointers start out null and the loader sets them one by one. ffmpeg() hands the table out
// only when every lookup succeeded, so a caller that got a table need not test single members.
struct FFmpeg {
// Takes the pointer's type from FFmpeg's own declaration, so a signature change in the headers
// carries over by itself. decltype does not evaluate its operand, so no reference to the function
// is left for the linker. The leading :: names the global function rather than the member of the
// same name.
#define QZ_FFMPEG_FUNCTION(name) decltype(&::name) name = nullptr;
// To use another FFmpeg function, add its name here; the member and the lookup both follow from
// the list. The name must be a real function declared by the included headers, since a macro or
// inline function has no symbol to find. This macro stays defined after the header because the
// loader needs it.
#define QZ_FFMPEG_FUNCTIONS(X)                                                                     \
    X(avformat_open_input)                                                                         \
    X(avformat_find_stream_info)                                                                   \
    X(av_find_best_stream)                                                                         \
    X(av_guess_frame_rate)                                                                         \
    X(av_seek_frame)                                                                               \
    X(av_read_frame)                                                                               \
    X(avformat_close_input)                                                                        \
    X(avformat_alloc_output_context2)                                                              \
    X(avformat_new_stream)                                                                         \
    X(avio_open)                                                                                   \
    X(avio_closep)                                                                                 \
    X(avformat_write_header)                                                                       \
    X(av_interleaved_write_frame)                                                                  \
    X(av_write_trailer)                                                                            \
    X(avformat_free_context)                                                                       \
    X(avcodec_alloc_context3)                                                                      \
    X(avcodec_parameters_to_context)                                                               \
    X(avcodec_parameters_from_context)                                                             \
    X(avcodec_open2)                                                                               \
    X(avcodec_flush_buffers)                                                                       \
    X(avcodec_receive_frame)                                                                       \
    X(avcodec_send_packet)                                                                         \
    X(avcodec_send_frame)                                                                          \
    X(avcodec_receive_packet)                                                                      \
    X(avcodec_find_encoder)                                                                        \
    X(avcodec_free_context)                                                                        \
    X(av_packet_alloc)                                                                             \
    X(av_packet_free)                                                                              \
    X(av_packet_unref)                                                                             \
    X(av_packet_rescale_ts)                                                                        \
    X(av_frame_alloc)                                                                              \
    X(av_frame_free)                                                                               \
    X(av_frame_unref)                                                                              \
    X(av_frame_get_buffer)                                                                         \
    X(av_frame_make_writable)                                                                      \
    X(sws_getCachedContext)                                                                        \
    X(sws_scale)                                                                                   \
    X(sws_freeContext)
    // X(av_frame_free), for example, turns into a member av_frame_free of type
    // decltype(&::av_frame_free), set to nullptr.
    QZ_FFMPEG_FUNCTIONS(QZ_FFMPEG_FUNCTION)
#undef QZ_FFMPEG_FUNCTION
};

// The libraries' functions, or null when one of the four libraries or functions is missing.
const FFmpeg* ffmpeg();

} // namespace host
