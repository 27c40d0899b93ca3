#include "compress/package/unpack_progress.h"

#include <algorithm>

#include "kivbase/files/path_text.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"

namespace kiv::xpds {
namespace {

constexpr char kNumberPlaceholder[] = "##";
constexpr uint64_t kMillisecondsPerMinute = 60'000;
constexpr uint32_t kMinutesPerHour = 60;

KIVustring AskHostForText(const char* name) {
    const CBDataGetAttr query("text", name);
    DKIV_InvokeCallback(EMsgGetAttribute, &query);
    return KIVustring(query.m_value.view());  // The host's own string may belong to another thread.
}

/// 0 while the pace is unknown, and at least 1 afterwards.
uint32_t MinutesLeft(uint32_t done, uint32_t total, uint64_t readTime) {
    const uint64_t bytesPerMinute = readTime == 0 ? 0 : done * kMillisecondsPerMinute / readTime;
    if (bytesPerMinute == 0) return 0;
    return std::max<uint32_t>((total - done) / bytesPerMinute, 1);
}

}  // namespace

ProgressTexts ProgressTexts::AskHost() {
    return {AskHostForText("ota_paused"), AskHostForText("ota_canceled"),
            AskHostForText("ota_timeremaining")};
}

void UnpackProgress::Begin(CB_Dialog* host, int32_t packageLength) {
    m_dialog = CB_Dialog(host);
    m_dialog.SetNumSteps(packageLength);
}

void UnpackProgress::End() {
    m_dialog = CB_Dialog();
}

void UnpackProgress::Advance(uint32_t bytes, uint64_t readTime) {
    if (bytes > 0) m_dialog.Step(bytes);
    UpdateProgress(readTime);
}

void UnpackProgress::SetBack(uint32_t position, uint64_t readTime) {
    m_dialog.ResetPosition(position);
    UpdateProgress(readTime);
}

Wish UnpackProgress::Ask() const {
    const bool cancelled = m_dialog.Is_Cancelled();
    if (m_dialog.Is_Paused()) return Wish::Pause;
    return cancelled ? Wish::Cancel : Wish::Run;
}

void UnpackProgress::ShowStop(Wish wish) {
    const KIVustring& text = wish == Wish::Pause ? m_texts.paused : m_texts.cancelled;
    m_dialog.MessageLine1(text);
    m_dialog.MessageLine2(text);
}

void UnpackProgress::UpdateProgress(uint64_t readTime) {
    if (const Wish wish = Ask(); wish != Wish::Run) return ShowStop(wish);
    m_dialog.MessageLine1(TimeLine(readTime));
    m_dialog.MessageLine2(SizeLine());
}

KIVustring UnpackProgress::TimeLine(uint64_t readTime) const {
    const uint32_t minutes = MinutesLeft(m_dialog.GetCurrStep(), m_dialog.GetNumSteps(), readTime);
    KIVustring line = m_texts.timeRemaining;
    line.replacechar(kNumberPlaceholder, KIVustring::ultoa(minutes / kMinutesPerHour).c_str());
    line.replacechar(kNumberPlaceholder, KIVustring::ultoa(minutes % kMinutesPerHour).c_str());
    return line;
}

KIVustring UnpackProgress::SizeLine() const {
    return GetFileSizeStr(m_dialog.GetCurrStep()) + " of " + GetFileSizeStr(m_dialog.GetNumSteps()) +
           " downloaded";
}

}  // namespace kiv::xpds
