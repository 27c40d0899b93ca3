/*
 * Preloads type-ahead sources and tells an observer when each is done. Add queues a source that
 * has a preload as a work unit and handles any other at once on the calling thread. StartPreload
 * runs what is pending, and Remove withdraws a source's queued work.
 */
#include "kivbase/typeahead/preload_thread.h"

#include "kivbase/typeahead/source.h"

namespace {

class TypeAheadPreloadWorkUnit final : public TypeAheadWorkUnit {
public:
    TypeAheadPreloadWorkUnit(TypeAheadSource* source, TypeAheadPreloadObserver* observer)
        : TypeAheadWorkUnit(source, observer), m_observer(observer) {}

    bool Run(CB_Dialog& progress) override {
        // A preload that returns false sends no completion notice from here.
        if (!m_source->DoPreload(progress)) return false;
        m_observer->OnPreloadComplete(m_source);
        return true;
    }

    void OnAbandoned() override { m_observer->OnPreloadAbandoned(); }

private:
    TypeAheadPreloadObserver* m_observer;
};

}  // namespace

TypeAheadPreloadThread::TypeAheadPreloadThread() : TypeAheadThread("TypeAheadPreloadThread") {}

TypeAheadPreloadThread::~TypeAheadPreloadThread() {
    // Called here, while this object is still whole, and not left to the base destructor.
    Shutdown();
}

void TypeAheadPreloadThread::Add(TypeAheadSource* source, TypeAheadPreloadObserver* observer) {
    if (!source || !observer) return;
    if (source->HasPreload()) {
        Queue(source, observer);
        return;
    }
    ClearCancel();
    // The result is not consulted on this path, so the observer hears of completion either way.
    source->DoPreload(m_progress);
    observer->OnPreloadComplete(source);
}

void TypeAheadPreloadThread::Queue(TypeAheadSource* source, TypeAheadPreloadObserver* observer) {
    ClearCancel();
    Enqueue(new TypeAheadPreloadWorkUnit(source, observer));
}

void TypeAheadPreloadThread::StartPreload(eSearchThreadingControl control) {
    ClearCancel();
    RunPending(control);
}

void TypeAheadPreloadThread::Remove(TypeAheadSource* source) {
    // Add runs a source without a preload directly, so it leaves no work unit to withdraw.
    if (!source || !source->HasPreload()) return;
    Withdraw({.source = source});
    Start(false);
}
