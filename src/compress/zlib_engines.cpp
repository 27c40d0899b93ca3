#include "compress/zlib_engines.h"

#include <array>

#include "kivbase/files/file_io.h"

namespace kiv {
namespace {

static_assert(kCompZFileError == Z_ERRNO && kCompZBadStream == Z_DATA_ERROR &&
              kCompZOutOfMemory == Z_MEM_ERROR);

constexpr int kFirstLevel = 6;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

/// The two buffers between a zlib stream and its files, for the length of one call.
class FilePump {
public:
    FilePump(z_stream& stream, CKivFileHandleBase* out, CKivFileHandleBase* in)
        : m_stream(stream), m_out(out), m_in(in) {
        m_stream.avail_in = 0;
        OfferOutput();
    }

    /// Gives the stream its next input. False when the read gave nothing.
    bool Feed() {
        m_stream.next_in = m_input.data();
        m_stream.avail_in = FileRead(m_in, m_input.data(), kBufferSize);
        return m_stream.avail_in > 0;
    }

    void OfferOutput() {
        m_stream.next_out = m_output.data();
        m_stream.avail_out = kBufferSize;
    }

    /// False after a short write.
    bool WriteOutput() {
        const uint32_t produced = kBufferSize - m_stream.avail_out;
        return FileWrite(m_out, m_output.data(), produced) == produced;
    }

private:
    static constexpr uint32_t kBufferSize = 16384;

    z_stream& m_stream;
    CKivFileHandleBase* m_out;
    CKivFileHandleBase* m_in;
    std::array<Bytef, kBufferSize> m_input;
    std::array<Bytef, kBufferSize> m_output;
};

}  // namespace

ZDeflate* ZDeflate::Create() {
    Owned<ZDeflate> engine(new ZDeflate);
    const bool ready = engine && deflateInit2(&engine->m_stream, kFirstLevel, Z_DEFLATED, kWindowBits,
                                              kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    return ready ? engine.release() : nullptr;
}

ZDeflate::~ZDeflate() {
    deflateEnd(&m_stream);
}

int ZDeflate::DeflateFile(CKivFileHandleBase* out, CKivFileHandleBase* in, int level) {
    if (!in) return kCompZFileError;
    FilePump pump(m_stream, out, in);
    deflateReset(&m_stream);
    deflateParams(&m_stream, level, Z_DEFAULT_STRATEGY);

    int code = Z_OK;
    for (bool more = true; more;) {
        more = pump.Feed();
        if (!more && FileTell(in) < FileLength(in)) return kCompZFileError;
        do {
            pump.OfferOutput();
            code = deflate(&m_stream, more ? Z_NO_FLUSH : Z_FINISH);
            if (!pump.WriteOutput()) return kCompZFileError;
        } while (m_stream.avail_out == 0);
    }
    return code == Z_STREAM_END ? kCompSuccess : code;
}

ZInflate* ZInflate::Create() {
    Owned<ZInflate> engine(new ZInflate);
    const bool ready = engine && inflateInit2(&engine->m_stream, kWindowBits) == Z_OK;
    return ready ? engine.release() : nullptr;
}

ZInflate::~ZInflate() {
    inflateEnd(&m_stream);
}

int ZInflate::InflateFile(CKivFileHandleBase* out, CKivFileHandleBase* in) {
    FilePump pump(m_stream, out, in);
    inflateReset(&m_stream);
    while (pump.Feed()) {
        do {
            pump.OfferOutput();
            const int code = inflate(&m_stream, Z_NO_FLUSH);
            if (code == Z_MEM_ERROR) return kCompZOutOfMemory;
            if (code == Z_DATA_ERROR || code == Z_NEED_DICT) return kCompZBadStream;
            if (!pump.WriteOutput()) return kCompZFileError;
            if (code == Z_STREAM_END) return kCompSuccess;
        } while (m_stream.avail_out == 0);
    }
    return kCompZBadStream;
}

}  // namespace kiv
