/*
 * Checks how a log record holds its four strings and how it becomes a line of text. `PackStrings`
 * puts message, publisher, level and file one after another into a bounded area behind the header,
 * and `UnpackStrings` finds them again, giving an empty text for each one that is absent. The
 * tests work on holders directly, without a manager or a queue.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "kivbase/files/file_io.h"
#include "log_support.h"

namespace kiv::test {
namespace {

Lines Texts(const LogDataHolder& holder) {
    return {holder.Message(), holder.PublisherName(), holder.LevelName(), holder.SourceFile()};
}

std::string LineOf(const LogDataHolder& holder) {
    const ScratchFolder folder;
    // The temporary `OpenFile` ends with this statement, so the file is no longer held open when
    // it is read back.
    holder.FormattedFileWrite(
        OpenFile(FileOpen(KIVustring(folder.Path("line").c_str()), kAccessWrite)).get());
    return folder.Read("line");
}

TEST(LogRecord, PackingStopsAtTheFirstStringThatIsNullOrDoesNotFit) {
    const auto text = [](size_t length) { return std::string(length, 'm'); };
    // The strings share 512 bytes, terminators included. A message of 496 takes 497 + 8 + 5 + 2 =
    // 512 and all four fit; with 497 the file name is one byte too long. At 504 the publisher does
    // not fit, and the level is left out too although its 5 bytes would have had room.
    const struct {
        std::string message;
        const char* publisher;
        int packed, size;
        Lines texts;
    } cases[] = {
        {"abc", "GENERAL", 4, 71, {"abc", "GENERAL", "INFO", "f"}},
        {"abc", nullptr, 1, 56, {"abc", "", "", ""}},
        {text(496), "GENERAL", 4, 564, {text(496), "GENERAL", "INFO", "f"}},
        {text(497), "GENERAL", 3, 563, {text(497), "GENERAL", "INFO", ""}},
        {text(504), "GENERAL", 1, 557, {text(504), "", "", ""}},
        {text(511), "", 1, 564, {text(511), "", "", ""}},
        {text(512), "GENERAL", 0, 52, {"", "", "", ""}},
    };
    LogDataHolder holder;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message.size());
        EXPECT_EQ(holder.PackStrings(each.message.c_str(), each.publisher, "INFO", "f"), each.packed);
        EXPECT_EQ(holder.MessageSize(), each.size);
        // The count is 4 however few were packed, because absent strings are unpacked as empty
        // ones.
        EXPECT_EQ(holder.UnpackStrings(), 4);
        EXPECT_EQ(Texts(holder), each.texts);
    }
}

TEST(LogRecord, ACopyOutlivesItsSource) {
    // The message is cut to 511 characters, which with the terminator fills the area, so "not
    // kept" finds no room.
    auto source = std::make_unique<LogDataHolder>(eLogEventMessage, std::string(600, 'x').c_str(), 1, 2, 3,
                                                  "not kept", 4);
    const LogDataHolder copy = *source;
    // Repacking and then destroying the source would show up in the copy if its strings still
    // pointed into the source's record.
    source->PackStrings("other", "", "", "");
    source.reset();
    EXPECT_EQ(Texts(copy), (Lines{std::string(511, 'x'), "", "", ""}));
    EXPECT_EQ(copy.Record().m_line, 4);
}

TEST(LogRecord, AHostsRecordWithAWrongLengthOrNoTerminatorIsReadWithinBounds) {
    alignas(LogDataMsg) char bytes[LogDataHolder::kMaxRecordSize];
    std::memset(bytes, 'x', sizeof bytes);
    auto& record = *reinterpret_cast<LogDataMsg*>(bytes);
    // A negative length counts as 0, and a huge one is limited to the 512 bytes there are. Without
    // a terminator the message takes everything claimed and leaves the other three empty.
    for (const auto& [claimed, length] : {std::pair{-1, 0}, {3, 3}, {INT32_MAX, 512}}) {
        record.m_stringsLength = claimed;
        EXPECT_EQ(Texts(LogDataHolder(record)), (Lines{std::string(length, 'x'), "", "", ""}));
    }
}

TEST(LogRecord, TheLineHasItsColumns) {
    // Publisher and level are cut to 10 characters, and the file loses its folders at the last
    // separator of either kind. A null level also stops the packing of the file name, hence the
    // empty place before ":-12". The "%s" must come out as it stands, since a message is not a
    // format.
    const struct {
        const char *publisher, *level, *file, *rest;
    } cases[] = {
        {"GENERAL", "INFO", "a.cpp", "[GENERAL]     <INFO>        \"hi %s\" (@ a.cpp:-12)\r\n"},
        {"ABCDEFGHIJKLMNO", "!OVERFLOW!!", "", "[ABCDEFGHIJ]  <!OVERFLOW!>  \"hi %s\" (@ :-12)\r\n"},
        {"P", "BRIEF", "a.cpp", "[P]           <BRIEF>       \"hi %s\"\r\n"},
        {"P", nullptr, "a.cpp", "[P]           <>            \"hi %s\" (@ :-12)\r\n"},
        {"", "ERROR", "c:/x\\y/z.c", "[]            <ERROR>       \"hi %s\" (@ z.c:-12)\r\n"},
        {"", "ERROR", "c:/x/y\\z.c", "[]            <ERROR>       \"hi %s\" (@ z.c:-12)\r\n"},
    };
    // The record's level is Brief in every case, yet only the one with the text "BRIEF" loses its
    // source position: the level's name decides that, not its number.
    LogDataHolder holder(eLogEventMessage, "", 0, 2, eLogLevelBrief, "", -12);
    holder.Record().m_time = {2031, 3, 5, 14, 9, 8, 7, 60};
    holder.Record().m_tick = UINT32_MAX;
    holder.Record().m_tickDelta = 25;
    for (const auto& each : cases) {
        holder.PackStrings("hi %s", each.publisher, each.level, each.file);
        holder.UnpackStrings();
        EXPECT_EQ(LineOf(holder), std::string("03/14/2031 09:08:07.060  4294967295         25 ") + each.rest);
    }
}

}  // namespace
}  // namespace kiv::test
