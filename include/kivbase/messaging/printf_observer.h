/// @file
/// A progress observer for programs that run in a console.
#pragma once

#include "kivbase/messaging/cb_dialog.h"

/// Prints the chosen message lines of a record to standard output whenever they are set.
class KIVBASE_API PrintfObserver : public ProgressObserver {
public:
    /// Observes the record of that name, which is made when there is none.
    PrintfObserver(const char* recordName, bool line1, bool line2, bool line3);

    /// The copy holds the same record, but does not observe it.
    PrintfObserver(const PrintfObserver&) = default;

    /// Moves to the other's record, and observes it if it observed its own.
    PrintfObserver& operator=(const PrintfObserver& other);

    ~PrintfObserver() override;

    void OnProgressChanged(ProgressBarMsg msg) override;
    void ForceUpdate() override {}

private:
    CB_Dialog m_progress;
    bool m_printLine1;
    bool m_printLine2;
    bool m_printLine3;
};
