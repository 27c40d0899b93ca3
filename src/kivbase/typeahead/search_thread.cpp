/*
 * Turns a search into one work unit per source, queued on the shared worker. A unit runs its
 * source with its own copy of the parameters and, if that succeeds, reports to the search's owner.
 * During that report the parameters can be read on the same thread, which lets the owner tell by
 * serial whether the unit belongs to its current search.
 */
#include "kivbase/typeahead/search_thread.h"

#include "kivbase/typeahead/source.h"

#include <utility>

namespace {

thread_local const TypeAheadSearchParams* t_completing = nullptr;

class TypeAheadSearchWorkUnit final : public TypeAheadWorkUnit {
public:
    TypeAheadSearchWorkUnit(TypeAheadSource* source, const TypeAheadSearchParams& params)
        : TypeAheadWorkUnit(source, params.GetSearchOwner()), m_params(params) {}

    bool Run(CB_Dialog& progress) override {
        TypeAheadSearchObserver* owner = m_params.GetSearchOwner();
        if (!m_source || !owner) return false;
        // A source that is not preloaded or gets no turn has not answered, so no completion is
        // reported.
        if (!m_source->DoSearch(m_params.GetInput(), m_params.IsPrepareSearch(), progress)) return false;
        // Saved and restored because the owner's reaction may run further units on this thread,
        // nested in this one.
        const TypeAheadSearchParams* outer = std::exchange(t_completing, &m_params);
        owner->OnSearchComplete();
        t_completing = outer;
        return true;
    }

private:
    TypeAheadSearchParams m_params;
};

}  // namespace

TypeAheadSearchThread::TypeAheadSearchThread() : TypeAheadThread("TypeAheadSearchThread") {}

const TypeAheadSearchParams* TypeAheadSearchThread::CompletingSearch() {
    return t_completing;
}

TypeAheadSearchThread::~TypeAheadSearchThread() {
    // Ends the worker while this class's part of the object still exists.
    Shutdown();
}

void TypeAheadSearchThread::AddSearch(TypeAheadSource* source, const TypeAheadSearchParams& params) {
    if (!IsInsideUnit()) Pause(true);
    Enqueue(new TypeAheadSearchWorkUnit(source, params));
    Start(false);
}

bool TypeAheadSearchThread::AddSearch(const TVector<TypeAheadSource*>& sources,
                                      const TypeAheadSearchParams& params) {
    // Held from the idle check to the last insert, so a prepare-only search cannot slip in beside
    // other work.
    const kiv::LockGuard guard(m_queue);
    if (params.IsPrepareSearch() && !IsIdle()) return false;
    for (TypeAheadSource* source : sources) Enqueue(new TypeAheadSearchWorkUnit(source, params));
    return true;
}

bool TypeAheadSearchThread::AddUnlessCanceled(TypeAheadSource* source, const TypeAheadSearchParams& params) {
    // Cancelling sets the flag and drops units under this same lock, so no unit can be added
    // between the two.
    const kiv::LockGuard guard(m_queue);
    if (m_cancelled) return false;
    Enqueue(new TypeAheadSearchWorkUnit(source, params));
    return true;
}

void TypeAheadSearchThread::StartSearch(eSearchThreadingControl control) {
    ClearCancel();
    RunPending(control);
}

void TypeAheadSearchThread::Remove(TypeAheadSource* source, bool cancelRunning) {
    if (!source) return;
    if (cancelRunning) {
        Withdraw({.source = source});
        Start(false);
    } else {
        DropPending({.source = source});
    }
}
