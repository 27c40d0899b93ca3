#include "kivbase/messaging/printf_observer.h"

#include <cstdio>

#include "kivbase/text/ustring.h"

PrintfObserver::PrintfObserver(const char* recordName, bool line1, bool line2, bool line3)
    : m_progress(recordName), m_printLine1(line1), m_printLine2(line2), m_printLine3(line3) {
    m_progress.AddObserver(this);
}

PrintfObserver& PrintfObserver::operator=(const PrintfObserver& other) {
    if (this == &other) return *this;
    const bool observed = m_progress.RemoveObserver(this);
    m_progress = other.m_progress;
    m_printLine1 = other.m_printLine1;
    m_printLine2 = other.m_printLine2;
    m_printLine3 = other.m_printLine3;
    if (observed) m_progress.AddObserver(this);
    return *this;
}

PrintfObserver::~PrintfObserver() {
    m_progress.RemoveObserver(this);
}

void PrintfObserver::OnProgressChanged(ProgressBarMsg msg) {
    if (msg == PBMsgLine1 && m_printLine1) std::puts(m_progress.GetMessageLine1().c_str());
    if (msg == PBMsgLine2 && m_printLine2) std::puts(m_progress.GetMessageLine2().c_str());
    if (msg == PBMsgLine3 && m_printLine3) std::puts(m_progress.GetMessageLine3().c_str());
}
