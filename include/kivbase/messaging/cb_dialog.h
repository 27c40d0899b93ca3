/// @file
/// The handle through which a long operation reports progress and learns of a pause or a cancel.
#pragma once

#include "kivbase/messaging/progress_observer.h"

class CKivFileHandleBase;
class KIVustring;
class KIVwstring;
class ProgressInfo;
struct KIV_FILETIME;

/// What `CB_Dialog::GetEventID` answers without a record.
inline constexpr uint32_t kKivNoProgressID = 0xFFFFFFFF;

/// A handle holds a reference to a progress record, which its copies share, and may carry a host function.
/// A change goes into the record, then to the record's observers, then to the host function.
///
/// Any thread may use a handle, but none while it is being assigned or unflattened. Without a record (an
/// unknown id, no memory, after teardown) changes only reach the host function, and getters answer zero. A
/// handle that lived through a teardown stays so in a new set-up, until it is assigned another's record.
class KIVBASE_API CB_Dialog : public KivHeapObject {
public:
    /// A handle on a new record: running, at step 0 of 1.
    CB_Dialog();
    CB_Dialog(KivProgressFunction callback, int unused);

    /// Joins the record of that name, which is made when there is none. Null is the empty name.
    explicit CB_Dialog(const char* name);

    /// Joins the record with that id, if there is one.
    explicit CB_Dialog(uint32_t id);

    /// Takes the other's host function and joins its record, or a new one when it has none or is null.
    CB_Dialog(const CB_Dialog& other);
    explicit CB_Dialog(const CB_Dialog* other);

    /// Takes the other's host function and record, or lack of one.
    CB_Dialog& operator=(const CB_Dialog& other);

    ~CB_Dialog();

    /// Starts a run at step 0 and clears the cancel flag. Ignored when `steps` is below 1.
    void SetNumSteps(int steps);
    void IncNumSteps(int steps);
    void DecNumSteps(int steps);

    /// Advances, at most to the end.
    void Step(uint32_t steps = 1);

    /// Moves to `position`, restarts the time estimate and clears the cancel flag. A position beyond the end
    /// changes nothing, though the host function still hears of it.
    void ResetPosition(unsigned int position);

    /// Tells the observers, then moves to the end.
    void Close();

    void SetValue1(int value);
    void SetValue2(int value);

    /// Sets a message line; without an argument, empties it.
    void MessageLine1();
    void MessageLine2();
    void MessageLine3();
    void MessageLine1(const KIVustring& text);
    void MessageLine2(const KIVustring& text);
    void MessageLine3(const KIVustring& text);
    void MessageLine1(const KIVwstring& text);
    void MessageLine2(const KIVwstring& text);
    void MessageLine3(const KIVwstring& text);

    uint32_t GetEventID() const;
    int GetNumSteps() const;
    int GetCurrStep() const;
    int GetValue1() const;
    int GetValue2() const;

    /// A copy that shares nothing with another thread's strings.
    KIVustring GetMessageLine1() const;
    KIVustring GetMessageLine2() const;
    KIVustring GetMessageLine3() const;

    /// Over the steps of this record and of its direct children, rounded down.
    unsigned int GetPercentComplete() const;

    /// The step and the time (UTC) of the last `SetNumSteps` or `ResetPosition`.
    uint32_t GetCurrEventStartMarker() const;
    KIV_FILETIME GetEventStartTime() const;

    /// Estimates the seconds remaining from the pace since that start, at most once in two seconds.
    void UpdateTimeStats();
    uint32_t GetSecondsRemaining() const;

    /// Sets the cancel flag and ends a pause.
    void Cancel();
    void ClearCancelFlag();

    /// The host function's answer when there is one, otherwise the cancel flag. Takes no lock.
    bool Is_Cancelled() const;

    void Pause();
    void Unpause();
    bool Is_Paused() const;

    /// False when cancelled. While paused it waits up to `timeoutMs`, and then answers true even if the
    /// pause goes on; only a time-out of 0 answers false for a pause.
    bool CanRun(uint32_t timeoutMs) const;

    /// The observer stays the caller's, who removes it before destroying it. Added twice, it is told twice.
    void AddObserver(ProgressObserver* observer);

    /// Removes every occurrence; true when there was one.
    bool RemoveObserver(ProgressObserver* observer);

    /// Calls `ForceUpdate` of each observer.
    void ForceUpdate();

    /// Keeps the child's record for as long as this one lives: its steps count towards the percentage and
    /// reach this record's observers. Ignored when it would make a record its own descendant.
    void AddChild(CB_Dialog& child);

    /// Writes, or reads and checks, the signature that marks a handle in a file.
    void WriteMySig(CKivFileHandleBase* file) const;
    bool CheckMySig(CKivFileHandleBase* file) const;

    /// Writes the record's name, and none of its state.
    void FlattenMe(CKivFileHandleBase* file) const;

    /// Reads a name and, unless it is empty, joins the record of that name.
    void UnflattenMe(CKivFileHandleBase* file);

private:
    /// Null also when the record's manager is gone.
    ProgressInfo* GetProgressInfo() const;

    /// Releases the record and takes over a reference to another, if any.
    void Adopt(ProgressInfo* record);

    KIVustring GetName() const;
    void SetLine(ProgressBarMsg line, const KIVustring& text);
    KIVustring GetLine(ProgressBarMsg line) const;
    void CallHost(ProgressBarMsg code, int value = 0, const char* text = nullptr) const;

    KivProgressFunction m_callback = nullptr;
    ProgressInfo* m_record = nullptr;
};
