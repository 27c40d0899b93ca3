/*
 * Runs `Comp_ZDeflate` and `Comp_ZInflate` from one scratch file to another and checks the return
 * code together with the bytes left in the output. `Convert` does the file work for every case,
 * and the other helpers only choose the call. After bad streams and injected file errors, good
 * data is converted again to show that a failure leaves nothing behind.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "compress/compression.h"
#include "kivbase/files/file_io.h"
#include "samples.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using os::FileOperation;

class ZlibFiles : public testing::Test {
protected:
    struct Outcome {
        int code;
        std::string output;
    };

    template <class Call>
    Outcome Convert(const std::string& input, Call call) {
        const OpenFile in(FileOpen(Kiv(m_folder.Write("in", input)), kAccessRead));
        OpenFile out(FileOpen(Kiv(m_folder.Path("out")), kAccessWrite));
        const int code = call(out.get(), in.get());
        // Closed before the file is read back, so that everything written is in it. The output is
        // returned after a failure as well.
        out.reset();
        return {code, m_folder.Read("out")};
    }

    Outcome Deflate(const std::string& data, int level = 6) {
        return Convert(data, [level](auto* out, auto* in) { return Comp_ZDeflate(out, in, level); });
    }

    Outcome Inflate(const std::string& stream) { return Convert(stream, Comp_ZInflate); }

    void ExpectRoundTrip(const std::string& data, int level = 6) {
        const Outcome deflated = Deflate(data, level);
        // Inflating must stop at the end of the stream and still succeed with other bytes behind
        // it.
        const Outcome inflated = Inflate(deflated.output + "ignored");
        EXPECT_EQ(deflated.code, 0);
        EXPECT_EQ(inflated.code, 0);
        EXPECT_TRUE(inflated.output == data);
    }

    static std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

    ScratchFolder m_folder;
    const std::string m_data = Text(Mixed(200000));
};

TEST_F(ZlibFiles, RoundTripAtAnyLevel) {
    // 42 lies outside zlib's levels of 0 to 9 and must still give a usable stream.
    for (const int level : {0, 1, 9, 42}) ExpectRoundTrip(m_data, level);
    ExpectRoundTrip(std::string(16384 * 3, 'x'));
    // Two bytes of header, an empty fixed block in 3, 0, and the Adler-32 of no data, which is 1,
    // high byte first. The length is given because the literal contains zeros.
    EXPECT_EQ(Deflate("").output, std::string("\x78\x9C\x03\0\0\0\0\x01", 8));
    EXPECT_GT(Deflate(m_data, 0).output.size(), m_data.size());
}

TEST_F(ZlibFiles, RefuseBadStreamsAndRecover) {
    const std::string good = Deflate(m_data).output;
    std::string badChecksum = good;
    // The last byte belongs to the checksum, so all the data decodes and only the final comparison
    // can fail.
    badChecksum.back() ^= 1;
    // A valid header with the dictionary bit set, followed by the dictionary's four-byte id. zlib
    // answers this with a request for the dictionary, which is neither an error nor an end.
    const std::string wantsDictionary = "\x78\xBB\x01\x02\x03\x04\x05";
    for (const std::string& bad :
         {std::string(), good.substr(0, good.size() / 2), badChecksum, wantsDictionary}) {
        EXPECT_EQ(Inflate(bad).code, kCompZBadStream);
        EXPECT_TRUE(Inflate(good).output == m_data);
    }
}

TEST_F(ZlibFiles, ReportFileErrorsAndRecover) {
    const auto failing = [](FileOperation operation, auto call) {
        return [=](CKivFileHandleBase* out, CKivFileHandleBase* in) {
            // Created inside the call, so the fault is in force for the conversion alone and
            // spares the files that `Convert` prepares and reads.
            const Fault fault(operation, 2);
            return call(out, in);
        };
    };
    const auto deflate = [](auto* out, auto* in) { return Comp_ZDeflate(out, in, 6); };
    const std::string stream = Deflate(m_data).output;

    EXPECT_EQ(Convert(m_data, failing(FileOperation::Write, deflate)).code, kCompZFileError);
    EXPECT_EQ(Convert(m_data, failing(FileOperation::Read, deflate)).code, kCompZFileError);
    EXPECT_EQ(Convert(m_data, [&](auto* out, auto*) { return Comp_ZDeflate(out, nullptr, 6); }).code,
              kCompZFileError);
    EXPECT_EQ(Convert(stream, failing(FileOperation::Write, Comp_ZInflate)).code, kCompZFileError);
    // Unlike deflating, inflating reports a failed read as a bad stream, so a caller cannot tell
    // it from a truncated one.
    EXPECT_EQ(Convert(stream, failing(FileOperation::Read, Comp_ZInflate)).code, kCompZBadStream);
    ExpectRoundTrip(m_data);
}

}  // namespace
}  // namespace kiv::test
